// The "File" menu: the depth picture and the stereogram to and from .bmp files.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "editor/miscmain.h"
#include "images/bitmap.h"
#include "images/dibutil.h"
#include "images/errors.h"
#include "images/file.h"
#include "shell/commands.h"

namespace {

// Turns `bitmap` with `palette` into a packed DIB and writes it to the file
// chosen in `dialog`, which asks for the name first.
void SaveBitmap(OPENFILENAME& dialog, HBITMAP bitmap, HPALETTE palette) {
    if (!GetSaveFileName(&dialog)) {
        FindCommDlgErr();
        return;
    }
    HANDLE dib = BitmapToDIB(bitmap, palette);
    WORD error = SaveDIB(dib, szFileName);
    if (error != 0) DIBError(error);
    DestroyDIB(dib);
}

} // namespace

void FileNew() {
    PressButton(toolNone);
    if (BWCCMessageBox(MainWnd->hWnd, "This will erase any previous bitmap!", "Create New Bitmap",
                       MB_OKCANCEL | MB_ICONSTOP) == IDOK) {
        ClearBitmap();
        InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
    }
}

void FileOpen() {
    ofn.lpstrTitle = "Open Image";
    if (!GetOpenFileName(&ofn)) {
        FindCommDlgErr();
        return;
    }
    HANDLE dib = LoadDIB(szFileName);
    if (!dib) return;
    HPALETTE greys = DIBPaletteToGrey(dib);
    HBITMAP picture = DIBToBitmap(dib, greys);
    if (picture) {
        DeleteObject(bmptmp);
        bmptmp = picture;
    }
    DeleteObject(greys);
    DestroyDIB(dib);
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
}

void FileSave() {
    ofn.lpstrTitle = "Save Image";
    SaveBitmap(ofn, bmptmp, bwpal);
}

void FileSaveStereogram() {
    SaveBitmap(ofn1, bmpout, rdspal);
}

void FileExit() {
    SendMessage(MainWnd->hWnd, WM_CLOSE, 0, 0);
}
