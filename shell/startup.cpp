// Start-up: every step before the message loop, in the order the program
// relies on.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "common/rect.h"
#include "editor/child.h"
#include "editor/history.h"
#include "editor/live_window.h"
#include "images/errors.h"
#include <cstring>
#include <unistd.h>

namespace {

// Six zero-ended strings and one more zero: every picture that opens, .bmp
// files, every file.
const char kFilter[121] =
    "Pictures\0*.bmp;*.png;*.jpg;*.jpeg;*.pgm;*.ppm;*.pnm;*.tif;*.tiff;*.webp\0"
    "Windows Bitmap(*.bmp)\0*.bmp\0All Files (*.*)\0*.*\0";

// A grey palette of `count` entries, entry i of level `level(i)`, every one
// PC_RESERVED, made from a logical-palette record in a zero-filled block;
// FALSE when the block cannot be had.
template <typename Level> BOOL MakeReservedPalette(WORD count, Level level, HPALETTE& palette) {
    // LOGPALETTE already holds one entry, so 256 entries need room for 255 more.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(LOGPALETTE) + (count - 1) * sizeof(PALETTEENTRY));
    if (!block) return FALSE;
    auto* record = static_cast<LOGPALETTE*>(GlobalLock(block));
    record->palVersion = 0x300;
    record->palNumEntries = count;
    for (WORD i = 0; i < count; ++i) {
        BYTE grey = level(i);
        record->palPalEntry[i] = PALETTEENTRY{grey, grey, grey, PC_RESERVED};
    }
    // CreatePalette copies the record, so the block can go at once.
    palette = CreatePalette(record);
    GlobalUnlock(block);
    GlobalFree(block);
    return TRUE;
}

// Two resource names differ from their variables: "CUTBOX" is the face of the cut/copy button,
// hCross, and "CROSS" that of the polygon button, hPoly.
void LoadPaletteBitmaps(HINSTANCE instance) {
    hArrow = LoadBitmap(instance, "ARROW");
    hArrow1 = LoadBitmap(instance, "ARROW1");
    hOval = LoadBitmap(instance, "OVAL");
    hCross = LoadBitmap(instance, "CUTBOX");
    hBox = LoadBitmap(instance, "BOX");
    hText = LoadBitmap(instance, "TEXT");
    hPoly = LoadBitmap(instance, "CROSS");
}

// Left, top, width and height of the click and redraw areas. The button places must match those in
// paint_main.cpp, or clicks miss the drawn faces. ButtonRect encloses all five: 5 + 65 = 70 is the
// right column's edge (38 + 32), and 300 + 98 = 398 the last button's bottom (366 + 32).
void SetPaletteGeometry() {
    MakeRect(&rectArrow, 30, 1, 10, 299);
    MakeRect(&rectArrow1, 0, 1, 10, 299);
    MakeRect(&rectOval, 5, 300, 32, 32);
    MakeRect(&rectBox, 38, 300, 32, 32);
    MakeRect(&rectPoly, 5, 333, 32, 32);
    MakeRect(&rectText, 38, 333, 32, 32);
    MakeRect(&rectCross, 5, 366, 32, 32);
    MakeRect(&ButtonRect, 5, 300, 65, 98);
}

void SetStartValues(HINSTANCE instance) {
    // Equal pairs make MainWindow::Paint draw the whole window; a difference would paint one arrow
    // alone.
    ary = oldary = 50;
    ary1 = oldary1 = 10;
    buttondown = 0;
    start = 1;
    markx = marky = 0;
    step = 5;
    angle = 0;
    FarorX = 104;
    drawcenter = 0;
    object = 0;
    // Has the next paint of the main window place the edit window and its scroll bars.
    resize = 1;
    relx = rely = 0;
    firsttime = VIEW_DEPTH;
    ClearDepthHistory();
    drawtext = 0;
    StatusString[0] = '\0';
    pr_aspect = 1;
    pr_fullscreen = 0;
    pr_xscale = pr_yscale = 1.0f;
    // The size of bmpout as StartUp creates it; TakeStereogram copies this many pixels.
    bmpx = 640;
    bmpy = 480;
    offset = 100;
    dot_density = 2;
    show_focaldots = 1;
    CutRect = RECT{};
    hitoval = hitbox = hitpoly = hittext = hitcross = SRCCOPY;
    hInst = instance;
}

void FillFileDialogRecords() {
    std::strcpy(szFileName, "*.bmp");
    // A working directory that does not fit leaves the dialogs their own start.
    if (!getcwd(szDirName, sizeof szDirName)) szDirName[0] = '\0';
    ofn = OPENFILENAME{};
    ofn.lStructSize = kOpenFileNameSize16;
    ofn.hwndOwner = MainWnd->hWnd;
    ofn.lpstrFilter = szFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = szFileName;
    ofn.nMaxFile = sizeof szFileName;
    ofn.lpstrInitialDir = szDirName;
    ofn.lpstrTitle = "Open Image";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // A name saved without an extension under "Pictures" is a .bmp, as under
    // the "Windows Bitmap" filter.
    ofn.lpstrDefExt = "bmp";
    // The copy shares szFileName and szDirName with ofn, so a name chosen in one dialog is
    // proposed by the other.
    ofn1 = ofn;
    ofn1.lpstrTitle = "Save RDS";
}

void MakePalettes() {
    // Entry i is grey level i, so a palette index is also its brightness; DrawRamp counts on this
    // when it draws by index.
    if (!MakeReservedPalette(
            256, [](WORD i) { return static_cast<BYTE>(i); }, bwpal)) {
        DIBError(1);
        return;
    }
    // Black and white, for the stereogram's one bit per pixel.
    MakeReservedPalette(
        2, [](WORD i) { return static_cast<BYTE>(i ? 255 : 0); }, rdspal);
}

void FillFontRecord() {
    lf = LOGFONT{};
    lf.lfHeight = 26;
    lf.lfWidth = 10;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strcpy(lf.lfFaceName, "Times New Roman");
}

void FillFontAndPrinterRecords() {
    cf = CHOOSEFONT{};
    cf.lStructSize = kChooseFontSize16;
    cf.hwndOwner = MainWnd->hWnd;
    // The dialog starts from lf, by CF_INITTOLOGFONTSTRUCT, and writes the choice back there, so
    // lf must be filled and outlive it.
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    cf.rgbColors = RGB(0, 0, 0);
    cf.nFontType = SCREEN_FONTTYPE;
    pd = PRINTDLG{};
    pd.lStructSize = kPrintDlgSize16;
    pd.hwndOwner = 0;
    // PrintDlg then leaves a device context in pd.hDC that the program owns: FileSetupPrinter
    // deletes it before the next choice, EndProgram at the end.
    pd.Flags = PD_RETURNDC;
}

} // namespace

// Returns FALSE when a class or window cannot be made, and WINMAIN then ends without a message
// loop. The main window comes before the dialog records, which store its handle as owner, and
// before the edit window, its child.
BOOL StartUp(HINSTANCE hInstance, HINSTANCE hPrevInstance, int nCmdShow) {
    // Copied by size, as the zeros inside the filter would stop a string copy after "Pictures".
    std::memcpy(szFilter, kFilter, sizeof szFilter);
    Main::hInstance = hInstance;
    Main::hPrevInstance = hPrevInstance;
    Main::nCmdShow = static_cast<short>(nCmdShow);
    // A later instance finds the classes already registered by the first.
    if (!hPrevInstance &&
        (!MainWindow::Register() || !ChildWindow::Register() || !LiveWindow::Register()))
        return FALSE;
    MainWnd = new MainWindow;
    if (!MainWnd->hWnd) return FALSE;
    BWCCRegister(hInstance);
    BWCCGetVersion();
    // Posted, not sent, so that it waits for the message loop: its handler may put recovered
    // pictures into bmpout and the edit window, which are made further down.
    PostMessage(MainWnd->hWnd, WM_SHOWINTRO, 0, 0);
    LoadPaletteBitmaps(hInstance);
    bmpout = CreateBitmap(640, 480, 1, 1, nullptr);
    SetPaletteGeometry();
    SetStartValues(hInstance);
    FillFileDialogRecords();
    MakePalettes();
    FillFontRecord();
    FillFontAndPrinterRecords();
    ChldWnd = new ChildWindow(MainWnd->hWnd);
    return ChldWnd->hWnd != 0;
}
