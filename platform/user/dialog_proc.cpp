// The dialog window: its default handling of messages, its background and
// the frames and lines of its BorShade items, and the library's classes.
#include "platform/user/dialog_manager.h"
#include "platform/user/system_colours.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

// The low sixteen bits of a style belong to the window class; for BorShade they select the kind of
// shade.
constexpr DWORD kShadeMask = 0xFFFF;
constexpr COLORREF kLight = RGB(255, 255, 255), kDark = RGB(128, 128, 128);

// GetWindowRect answers in screen coordinates, so both corners are converted to the parent's
// client area, where the shades are drawn.
RECT RectInParent(HWND child, HWND parent) {
    RECT r;
    GetWindowRect(child, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(parent, &a);
    ScreenToClient(parent, &b);
    return {static_cast<short>(a.x), static_cast<short>(a.y), static_cast<short>(b.x),
            static_cast<short>(b.y)};
}

void Fill(HDC dc, int x, int y, int width, int height, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    const HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, x, y, width, height, PATCOPY);
    // The brush has to leave the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(brush);
}

// One pixel of `topLeft` along the top and left edges, one of `bottomRight`
// along the others.
void Edge(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // Right and bottom lie just outside the rectangle, hence the -1 below. The last two fills run
    // over the ends of the first two, so the top right and bottom left corner pixels take
    // `bottomRight`.
    const int w = r.right - r.left, h = r.bottom - r.top;
    Fill(dc, r.left, r.top, w, 1, topLeft);
    Fill(dc, r.left, r.top, 1, h, topLeft);
    Fill(dc, r.left, r.bottom - 1, w, 1, bottomRight);
    Fill(dc, r.right - 1, r.top, 1, h, bottomRight);
}

void Inset(RECT& r) {
    ++r.left, ++r.top, --r.right, --r.bottom;
}

// Takes the rectangle by value, so Inset moves only this copy. Two nested edges with opposite
// colours look like a groove; two with the same colours look like a thicker bevel.
void PaintShade(HDC dc, RECT r, DWORD kind) {
    switch (kind) {
    case 1: // an etched frame
        Edge(dc, r, kDark, kLight);
        Inset(r);
        Edge(dc, r, kLight, kDark);
        break;
    case 2: // an etched line across the middle
        // The pair of lines straddles the middle: for top 10 and bottom 20 the dark one is at y =
        // 14 and the light one at y = 15.
        Fill(dc, r.left, (r.top + r.bottom) / 2 - 1, r.right - r.left, 1, kDark);
        Fill(dc, r.left, (r.top + r.bottom) / 2, r.right - r.left, 1, kLight);
        break;
    case 3: // an etched line down the middle
        Fill(dc, (r.left + r.right) / 2 - 1, r.top, 1, r.bottom - r.top, kDark);
        Fill(dc, (r.left + r.right) / 2, r.top, 1, r.bottom - r.top, kLight);
        break;
    case 6: // the raised frame round the whole box
        Edge(dc, r, kLight, kDark);
        Inset(r);
        Edge(dc, r, kLight, kDark);
        break;
    default: // 0x4001 and others: a recessed frame
        Edge(dc, r, kDark, kLight);
        break;
    }
}

// The shades come after the fill, which would otherwise cover them. The result 1 says the
// background is done.
LRESULT EraseDialog(HWND h, HDC dc) {
    RECT client;
    GetClientRect(h, &client);
    Fill(dc, 0, 0, client.right, client.bottom, DialogFaceColour());
    PaintShades(h, dc);
    return 1;
}

// Only the pointer to the name goes into the structure, so the name must outlive it; the callers
// pass constants.
WNDCLASS ClassOf(LPCSTR name, WNDPROCPTR proc, HBRUSH background = 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hbrBackground = background;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = name;
    return wc;
}

// Skips a class that is already known, which lets RegisterSystemDialogClasses run again from
// BWCCRegister.
void Register(const WNDCLASS& wc) {
    if (!FindClass(wc.lpszClassName)) RegisterClass(&wc);
}

} // namespace

COLORREF DialogFaceColour() {
    return SystemColour(COLOR_BTNFACE);
}

// Shade items are found by their window procedure and painted in the dialog's client coordinates,
// onto the dialog's own surface rather than theirs.
void PaintShades(HWND dialog, HDC dc) {
    for (HWND child : ChildrenOf(dialog)) {
        const Window* w = Lookup(child);
        if (w && w->cls->wc.lpfnWndProc == BorShadeProc)
            PaintShade(dc, RectInParent(child, dialog), w->style & kShadeMask);
    }
}

// Does nothing for an unknown handle or a control without a parent.
void Notify(HWND control, WORD code) {
    const Window* w = Lookup(control);
    if (w && w->parent)
        SendMessage(w->parent, WM_COMMAND, w->id, MAKELPARAM(static_cast<WORD>(control), code));
}

// The program's dialog procedure sees each message first; the defaults below run only for what it
// left alone.
LRESULT DialogProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    const LRESULT answer = CallDialogProc(h, msg, wParam, lParam, handled);
    // The last message a window gets. The dialog's record goes only after the program's procedure
    // has had its turn, and even when that procedure handled the message.
    if (msg == WM_NCDESTROY) ForgetDialog(h);
    if (handled) return answer;
    switch (msg) {
    case WM_ERASEBKGND:
        return EraseDialog(h, wParam);
    // The brush is made at the first request and shared by all dialogs from then on, so whoever
    // receives it must not delete it.
    case WM_CTLCOLOR: {
        // Controls draw over the dialog's own face.
        static const HBRUSH face = CreateSolidBrush(DialogFaceColour());
        SetBkColor(wParam, DialogFaceColour());
        return face;
    }
    case WM_CLOSE:
        // Closing only asks to cancel. The command is posted, so it arrives after the current
        // message is finished, and the program decides whether the box ends.
        PostMessage(h, WM_COMMAND, IDCANCEL, MAKELPARAM(0, BN_CLICKED));
        return 0;
    case WM_SIZE:
        KeepCovering(h, LOWORD(lParam), HIWORD(lParam));
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

void RegisterSystemDialogClasses() {
    Register(ClassOf(kDialogClass, DialogProc));
    Register(ClassOf("EDIT", EditProc));
    Register(ClassOf("SCROLLBAR", ScrollBarProc));
}

} // namespace platform::user

using namespace platform::user;

// Button, radio and check classes all get ButtonProc, so DefaultId can recognise them by
// procedure. The instance is not used and the answer is TRUE even when the classes existed before.
BOOL BWCCRegister(HINSTANCE) {
    RegisterSystemDialogClasses();
    Register(ClassOf("bordlg", DialogProc));
    Register(ClassOf("BorBtn", ButtonProc));
    Register(ClassOf("BorRadio", ButtonProc));
    Register(ClassOf("BorCheck", ButtonProc));
    Register(ClassOf("BorStatic", BorStaticProc));
    Register(ClassOf("BorShade", BorShadeProc));
    return TRUE;
}

WORD BWCCGetVersion() {
    return 0x0200;
}
