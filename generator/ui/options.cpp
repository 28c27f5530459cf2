/*
 * Runs the Options dialog and its live previews. OPTIONSDLG passes each message on: Open fills the
 * controls from the globals, Command answers buttons and fields, Scroll moves the two bars and
 * optpaint draws. Levels, angle and viewing mode wait in tmpstep, tmpangle and tmpchecked until OK
 * copies them, while the other settings go straight into their globals and so outlast Cancel. The
 * two preview regions are made at the first paint, used by Scroll and deleted by EndOptions.
 */
#include "generator/ui/options.h"

#include "common/globals.h"
#include "common/mainwindow.h"
#include "common/preview_units.h"
#include "common/rect.h"
#include "generator/dot_rule.h"
#include <algorithm>

namespace {

constexpr int kLevels = 101, kAngle = 102, kXEyed = 103, kFarEyed = 104, kFocalDots = 105,
              kDensityBar = 106, kDistanceBar = 107, kHelp = 998;
constexpr int kUnitsWide = 450, kUnitsHigh = 312;
constexpr DWORD kOptionsHelp = 100;

// Ends both OK and Cancel. tmpchecked goes back to 0 before the last remake, which therefore runs
// with no mode pending.
void EndOptions(HWND hDlg) {
    DeleteObject(RgnDotDist);
    DeleteObject(RgnDotDens);
    WinHelp(hDlg, "KAVELO.HLP", HELP_QUIT, 0);
    EndDialog(hDlg, 0);
    tmpchecked = 0;
    RemakeLiveStereogram();
}

void Open(HWND hDlg) {
    // Makes the next optpaint build the regions, which need a device context already set to
    // preview units.
    first = 1;
    MakeRect(&DotDistRect, 233, 180, 204, 15);
    MakeRect(&DotDensRect, 100, 180, 66, 50);
    CheckDlgButton(hDlg, kFocalDots, show_focaldots);
    SetDlgItemInt(hDlg, kLevels, step, FALSE);
    SetDlgItemInt(hDlg, kAngle, angle, TRUE);
    CheckRadioButton(hDlg, kXEyed, kFarEyed, FarorX);
    SetScrollRange(GetDlgItem(hDlg, kDistanceBar), SB_CTL, 10, 200, TRUE);
    SetScrollPos(GetDlgItem(hDlg, kDistanceBar), SB_CTL, offset, TRUE);
    SetScrollRange(GetDlgItem(hDlg, kDensityBar), SB_CTL, -10, 10, TRUE);
    SetScrollPos(GetDlgItem(hDlg, kDensityBar), SB_CTL, dot_density, TRUE);
    tmpstep = step;
    tmpangle = angle;
    tmpchecked = FarorX;
    RemakeLiveStereogram();
}

BOOL Command(HWND hDlg, WPARAM id) {
    switch (id) {
    case kLevels:
        // A field that holds no number reads as 0 and is stored as 1; 40 is stored as 32.
        tmpstep = static_cast<short>(
            std::clamp<int>(GetDlgItemInt(hDlg, kLevels, nullptr, FALSE), 1, 32));
        return TRUE;
    case kAngle:
        // Read as signed, so the angle may be negative; a field that holds no number gives 0.
        tmpangle = static_cast<short>(GetDlgItemInt(hDlg, kAngle, nullptr, TRUE));
        return TRUE;
    case kXEyed:
    case kFarEyed:
        CheckRadioButton(hDlg, kXEyed, kFarEyed, id);
        // FarorX itself waits for OK.
        tmpchecked = static_cast<short>(id);
        RemakeLiveStereogram();
        return TRUE;
    case kFocalDots:
        show_focaldots = show_focaldots ? 0 : 1;
        CheckDlgButton(hDlg, kFocalDots, show_focaldots);
        RemakeLiveStereogram();
        return TRUE;
    case kHelp:
        WinHelp(hDlg, "KAVELO.HLP", HELP_CONTEXT, kOptionsHelp);
        return TRUE;
    case IDOK:
        // Stored before EndOptions, whose remake then finds the new values in place.
        angle = tmpangle;
        step = tmpstep;
        FarorX = tmpchecked;
        EndOptions(hDlg);
        return TRUE;
    case IDCANCEL:
        EndOptions(hDlg);
        return TRUE;
    default:
        return FALSE;
    }
}

// Steps keep the distance within 10 to 200, and a page step that would leave that range is not
// taken: 20 goes to 10, but 19 stays 19. Codes not listed, such as the end of a scroll, change
// nothing.
short NextDistance(WPARAM code, short value, short thumb) {
    switch (code) {
    case SB_LINEUP:
        return value > 10 ? value - 1 : value;
    case SB_LINEDOWN:
        return value < 200 ? value + 1 : value;
    case SB_PAGEUP:
        return value >= 20 ? value - 10 : value;
    case SB_PAGEDOWN:
        return value <= 190 ? value + 10 : value;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return thumb;
    case SB_TOP:
        return 10;
    case SB_BOTTOM:
        return 200;
    default:
        return value;
    }
}

// The densities -2 to 1 are skipped.
short NextDensity(WPARAM code, short value, short thumb) {
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        // Steps first, then jumps the gap: 2 becomes 1, which turns into -3.
        if (value > -10) --value;
        return value == 1 ? -3 : value;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        // The same jump upwards: -3 becomes -2, which turns into 2.
        if (value < 10) ++value;
        return value == -2 ? 2 : value;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // A thumb inside the gap lands on 2, whichever side it came from.
        return thumb >= -2 && thumb <= 1 ? 2 : thumb;
    case SB_TOP:
        return -10;
    case SB_BOTTOM:
        return 10;
    default:
        return value;
    }
}

void Scroll(HWND hDlg, WPARAM code, LPARAM lParam) {
    // A 16-bit scroll message carries the bar's window in the high word of lParam and the thumb
    // position in the low word.
    const HWND bar = HIWORD(lParam);
    const short thumb = static_cast<short>(LOWORD(lParam));
    if (bar == GetDlgItem(hDlg, kDistanceBar)) {
        offset = NextDistance(code, offset, thumb);
        SetScrollPos(bar, SB_CTL, offset, TRUE);
        InvalidateRgn(hDlg, RgnDotDist, TRUE);
    } else if (bar == GetDlgItem(hDlg, kDensityBar)) {
        dot_density = NextDensity(code, dot_density, thumb);
        SetScrollPos(bar, SB_CTL, dot_density, TRUE);
        InvalidateRgn(hDlg, RgnDotDens, TRUE);
    }
    RemakeLiveStereogram();
}

} // namespace

void optpaint(HWND hDlg) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hDlg, &ps);
    const int oldMode = SetPreviewUnits(dc, hDlg, kUnitsWide, kUnitsHigh);
    // Happens once per opening of the dialog; later paints reuse the regions until EndOptions
    // deletes them.
    if (first == 1) {
        RgnDotDist = PreviewRegion(dc, DotDistRect);
        RgnDotDens = PreviewRegion(dc, DotDensRect);
        first = 0;
    }

    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, DotDistRect.left, DotDistRect.top, DotDistRect.right, DotDistRect.bottom);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // The bars stand h either side of x = 335: an offset of 100 puts them at 283 to 287 and 383 to
    // 387, 100 apart.
    const short h = static_cast<short>(offset / 2);
    Rectangle(dc, 333 - h, 180, 337 - h, 195);
    Rectangle(dc, 333 + h, 180, 337 + h, 195);

    // Each paint draws fresh values for the patch, so repainting also moves rdsRandom on for its
    // next user.
    const DotRule rule(dot_density);
    for (int x = 100; x <= 165; ++x)
        for (int y = 180; y <= 229; ++y)
            SetPixel(dc, x, y,
                     rule(rdsRandom.Draw()) == kDotBlack ? RGB(0, 0, 0) : RGB(255, 255, 255));

    SetMapMode(dc, oldMode);
    SelectObject(dc, oldBrush);
    EndPaint(hDlg, &ps);
}

BOOL OPTIONSDLG(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        // Returning TRUE afterwards lets the dialog manager set the first focus.
        Open(hDlg);
        return TRUE;
    case WM_PAINT:
        optpaint(hDlg);
        return TRUE;
    case WM_HSCROLL:
        Scroll(hDlg, wParam, lParam);
        return TRUE;
    case WM_COMMAND:
        return Command(hDlg, wParam);
    default:
        return FALSE;
    }
}

void OptionsCommand() {
    const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(OPTIONSDLG), Main::hInstance);
    // DialogBox returns only once EndDialog has closed the dialog, so proc can be freed straight
    // after.
    DialogBox(Main::hInstance, "OPTIONS", MainWnd->hWnd, proc);
    FreeProcInstance(proc);
}
