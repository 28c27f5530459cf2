/*
 * Runs the print-setup dialog, which edits the global scales against the page in prinfo and
 * previews the result. SETPRINTDLG fills the controls and passes commands on; a handler that
 * changes a scale updates the edits and invalidates RgnPrint, so that the next WM_PAINT has
 * printpaint draw the new sizes. The first paint creates RgnPrint, and closing with OK or Cancel
 * deletes it.
 */
#include "printing/printset.h"

#include "common/preview_units.h"
#include "common/rect.h"
#include "printing/print.h"
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kXScale = 101, kYScale = 102, kKeepAspect = 103, kFullScreen = 104, kHelp = 998;
constexpr DWORD kPrintingHelp = 101;
constexpr int kUnitsWide = 466, kUnitsHigh = 222;
// What an entry of 0 leaves in a scale.
constexpr float kSmallestScale = 0.001f;
// The texts are read back as at most this many characters.
constexpr int kScaleChars = 6;

void ShowScale(HWND hDlg, int id, float scale) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", scale);
    SetDlgItemText(hDlg, id, text);
}

short KeepAspect(HWND hDlg) {
    return IsDlgButtonChecked(hDlg, kKeepAspect) ? 1 : 0;
}

// One scale typed into its edit; the dialog's own writes come while the focus
// is elsewhere and are not read back.
BOOL ScaleEdited(HWND hDlg, int id) {
    char text[kScaleChars + 1];
    GetDlgItemText(hDlg, id, text, sizeof text);
    if (GetFocus() != GetDlgItem(hDlg, id)) return FALSE;
    const bool isX = id == kXScale;
    float& scale = isX ? pr_xscale : pr_yscale;
    const double v = std::atof(text);
    // An unchanged value stops here, which spares a repaint and leaves Full Screen ticked.
    if (v == scale) return TRUE;
    // An empty edit also reads as 0. With the scale already at its smallest value, that is no
    // change.
    if (scale == kSmallestScale && v == 0) return TRUE;
    scale = static_cast<float>(v);
    if (scale == 0) scale = kSmallestScale;
    const short keep = KeepAspect(hDlg);
    if (keep) {
        if (isX)
            pr_yscale = bmpy * pr_xscale / bmpx;
        else
            pr_xscale = bmpx * pr_yscale / bmpy;
    }
    CheckPrScale(prinfo, keep);
    // the edit typed into keeps its text even where the page cut the scale
    if (isX)
        ShowScale(hDlg, kYScale, pr_yscale);
    else
        ShowScale(hDlg, kXScale, pr_xscale);
    InvalidateRgn(hDlg, RgnPrint, TRUE);
    pr_fullscreen = 0;
    CheckDlgButton(hDlg, kFullScreen, 0);
    return TRUE;
}

void ShowScales(HWND hDlg) {
    ShowScale(hDlg, kYScale, pr_yscale);
    ShowScale(hDlg, kXScale, pr_xscale);
}

// The handler flips the tick itself. Ticking derives the x scale from the y scale and then holds
// both to the page; unticking leaves the scales as they are.
void KeepAspectClicked(HWND hDlg) {
    if (IsDlgButtonChecked(hDlg, kKeepAspect)) {
        CheckDlgButton(hDlg, kKeepAspect, 0);
        pr_aspect = 0;
        return;
    }
    CheckDlgButton(hDlg, kKeepAspect, 1);
    pr_xscale = bmpx * pr_yscale / bmpy;
    CheckPrScale(prinfo, 1);
    pr_aspect = 1;
    ShowScales(hDlg);
    InvalidateRgn(hDlg, RgnPrint, TRUE);
}

// The height is made to fill the page first. Without Keep Aspect the width fills it too: a 300 x
// 200 picture on a 600 x 800 page gets scales 2 and 4. With it, x follows y and CheckPrScale cuts
// back what is too wide.
void FullScreenClicked(HWND hDlg) {
    pr_yscale = static_cast<float>(prinfo.pageheight) / bmpy;
    if (KeepAspect(hDlg)) {
        pr_xscale = bmpx * pr_yscale / bmpy;
        CheckPrScale(prinfo, 1);
    } else {
        pr_xscale = static_cast<float>(prinfo.pagewidth) / bmpx;
    }
    CheckDlgButton(hDlg, kFullScreen, 1);
    pr_fullscreen = 1;
    ShowScales(hDlg);
    InvalidateRgn(hDlg, RgnPrint, TRUE);
}

void EndPrintSet(HWND hDlg, int result) {
    DeleteObject(RgnPrint);
    RgnPrint = 0;
    EndDialog(hDlg, result);
}

BOOL Command(HWND hDlg, WPARAM id) {
    switch (id) {
    case kXScale:
    case kYScale:
        // The notification code is not passed along, so other notices from the edits arrive here
        // too; ScaleEdited sorts them out by focus and value.
        return ScaleEdited(hDlg, static_cast<int>(id));
    case kKeepAspect:
        KeepAspectClicked(hDlg);
        return TRUE;
    case kFullScreen:
        FullScreenClicked(hDlg);
        return TRUE;
    case IDOK:
        pr_aspect = KeepAspect(hDlg);
        EndPrintSet(hDlg, 1);
        return TRUE;
    case IDCANCEL:
        EndPrintSet(hDlg, 0);
        return TRUE;
    case kHelp:
        WinHelp(hDlg, "KAVELO.HLP", HELP_CONTEXT, kPrintingHelp);
        return TRUE;
    default:
        return FALSE;
    }
}

// Floating-point sizes become preview units by truncation.
short Units(double v) {
    return static_cast<short>(v);
}

} // namespace

BOOL SETPRINTDLG(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        // Makes the next paint create the region, which needs a device context already set to
        // preview units.
        first = 1;
        CheckDlgButton(hDlg, kKeepAspect, pr_aspect);
        CheckDlgButton(hDlg, kFullScreen, pr_fullscreen);
        ShowScales(hDlg);
        MakeRect(&PrintRect, 210, 100, 133, 100);
        return TRUE;
    case WM_PAINT:
        printpaint(hDlg);
        return TRUE;
    case WM_COMMAND:
        return Command(hDlg, wParam);
    default:
        return FALSE;
    }
}

void printpaint(HWND hDlg) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hDlg, &ps);
    const int oldMode = SetPreviewUnits(dc, hDlg, kUnitsWide, kUnitsHigh);
    // Once per dialog: a new region at each paint would leak the one before.
    if (first == 1) {
        RgnPrint = PreviewRegion(dc, RECT{210, 100, 443, 200});
        first = 0;
    }

    const double pageWidth = prinfo.pagewidth, pageHeight = prinfo.pageheight;
    short width, height;
    // The longer side gets 100 units and 1.33 widens the shape. A page of 2400 x 3200 gives height
    // 100 and width 99.75, cut to 99; one of 3200 x 2400 gives width 100 and height 56.
    if (prinfo.pageheight > prinfo.pagewidth) {
        height = 100;
        width = Units(100 * 1.33 * pageWidth / pageHeight);
    } else {
        width = 100;
        height = Units(100 * pageHeight / pageWidth / 1.33);
    }
    // The picture takes its share of the page box: 1200 pixels at scale 1 on a page 2400 wide
    // cover 49 of 99 units.
    const short pictureWidth = Units(width * pr_xscale * bmpx / pageWidth);
    const short pictureHeight = Units(height * pr_yscale * bmpy / pageHeight);

    const int left = PrintRect.left, top = PrintRect.top;
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, left, top, left + width, top + height);
    SelectObject(dc, GetStockObject(DKGRAY_BRUSH));
    // Drawn one unit inside, so the page's outline stays visible around a picture that fills it.
    Rectangle(dc, left + 1, top + 1, left + pictureWidth - 1, top + pictureHeight - 1);
    SelectObject(dc, oldBrush);
    SetMapMode(dc, oldMode);
    EndPaint(hDlg, &ps);
}
