// The controls of dialogs: edit fields, buttons, check boxes, radio buttons
// and scroll bars kept here and shown by the desktop's widgets; the picture
// button, static texts and shades drawn by the layer.
#include "platform/kernel/resource.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/driver.h"
#include "platform/user/native_controls.h"
#include "platform/user/system_colours.h"
#include "platform/user/window.h"
#include <map>

namespace platform::user {
namespace {

constexpr DWORD kButtonTypeMask = 0x000F;
constexpr DWORD kPictureButton = 0x8000;
constexpr UINT kHelpId = 998;
constexpr WORD kIntroPicture = 1101;

// One record type serves two classes: buttons use `checked`, scroll bars the range and position.
struct ControlState {
    bool checked = false;
    int min = 0, max = 100, pos = 0;
};

std::map<HWND, ControlState>& states() {
    static std::map<HWND, ControlState> all;
    return all;
}

// The first access creates the record with its defaults, so a button never checked reads as
// unchecked and a new scroll bar runs from 0 to 100.
ControlState& StateOf(HWND h) {
    return states()[h];
}

NativeKind ButtonKind(const Window& w) {
    // Only the low four bits choose the kind; a style of 0x50010009 gives 9, a radio button.
    // Values not listed become push buttons.
    switch (w.style & kButtonTypeMask) {
    case 2:
    case 3:
        return NativeKind::CheckBox;
    case 4:
    case 9:
        return NativeKind::RadioButton;
    default:
        return NativeKind::PushButton;
    }
}

// Runs from WM_CREATE and needs the window's record to exist already, since its text, style and id
// are read from it.
void Attach(HWND h, NativeKind kind) {
    const Window* w = Lookup(h);
    NativeLook look{kind, w->text};
    look.background = DialogFaceColour();
    look.isDefault = kind == NativeKind::PushButton && (w->style & kButtonTypeMask) == 1;
    // Only push buttons with one of these three ids pass it on as their face; others keep the
    // NativeLook default.
    if (kind == NativeKind::PushButton && (w->id == IDOK || w->id == IDCANCEL || w->id == kHelpId))
        look.face = w->id;
    driver().AttachControl(h, look);
}

// What every native control does alike.
LRESULT Common(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFONT: {
        LOGFONT font{};
        // The driver gets the font's description, not its handle. If GetObject yields nothing, the
        // widget keeps its present font.
        if (GetObject(wParam, sizeof font, &font)) driver().SetControlFont(h, font);
        return 0;
    }
    case WM_SETTEXT: {
        // The default handling comes first, so that the text read back from the window's record is
        // the new one.
        const LRESULT set = DefWindowProc(h, msg, wParam, lParam);
        driver().SetControlText(h, Lookup(h)->text);
        return set;
    }
    case WM_SETFOCUS:
        ShowDefaultFor(h);
        return 0;
    case WM_NCDESTROY:
        // Without this a later window given the same handle would start with the old check mark or
        // range.
        states().erase(h);
        break;
    default:
        break;
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

void PaintPicture(HWND h) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    const HBITMAP picture = LoadBitmap(0, MAKEINTRESOURCE(kIntroPicture));
    if (dc && picture) {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, picture);
        BITMAP info{};
        GetObject(picture, sizeof info, &info);
        // The button reaches past its dialog on every side: the picture
        // covers the dialog window from its outer corner.
        RECT dialog;
        GetWindowRect(Lookup(h)->parent, &dialog);
        POINT corner{dialog.left, dialog.top};
        ScreenToClient(h, &corner);
        // The dialog's outer corner is expressed in the button's own coordinates. If the button
        // starts 10 pixels left of and 5 above that corner, the picture is drawn at (10, 5).
        BitBlt(dc, corner.x, corner.y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // before the DC and the picture are released.
        SelectObject(source, old);
        DeleteDC(source);
    }
    if (picture) DeleteObject(picture);
    // Called even when nothing was drawn: it closes BeginPaint.
    EndPaint(h, &ps);
}

// The picture button: drawn here, pressed like any button.
LRESULT PictureButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        PaintPicture(h);
        return 0;
    // Claims the background as erased, so nothing is filled in before the picture is drawn.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONUP:
        Notify(h, BN_CLICKED);
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

void PaintText(HWND h, UINT align) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    const Window* w = Lookup(h);
    if (dc && w) {
        RECT client;
        GetClientRect(h, &client);
        // The font belongs to the dialog's record, so it is only deselected here, never deleted.
        const HGDIOBJ old = SelectObject(dc, DialogFontOf(w->parent));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, SystemColour(COLOR_WINDOWTEXT));
        DrawText(dc, w->text.c_str(), -1, &client, align | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    EndPaint(h, &ps);
}

} // namespace

// Focus messages are handled here and not in Common, because the parent must also be notified. The
// default button's look is updated before EN_SETFOCUS is sent.
LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        Attach(h, NativeKind::Edit);
        return 0;
    case WM_SETFOCUS:
        ShowDefaultFor(h);
        Notify(h, EN_SETFOCUS);
        return 0;
    // EM_SETSEL has the same number as BM_SETCHECK, so its meaning depends on the class receiving
    // it; senders must know the control is an edit field. FocusControl's MAKELPARAM(0, 0xFFFF)
    // arrives as 0 to -1, the whole text.
    case EM_SETSEL: {
        const WORD last = HIWORD(lParam);
        driver().SetControlSelection(h, LOWORD(lParam), last == 0xFFFF ? -1 : last);
        return 0;
    }
    case WM_KILLFOCUS:
        Notify(h, EN_KILLFOCUS);
        return 0;
    default:
        return Common(h, msg, wParam, lParam);
    }
}

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    const Window* w = Lookup(h);
    // Tested before WM_CREATE is handled, so a picture button never gets a native widget.
    if (w && (w->style & kPictureButton)) return PictureButtonProc(h, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
        Attach(h, ButtonKind(*w));
        return 0;
    // Any nonzero wParam checks the button. No notification is sent, so a dialog may set checks
    // while handling BN_CLICKED without causing another.
    case BM_SETCHECK:
        StateOf(h).checked = wParam != 0;
        driver().SetControlCheck(h, wParam != 0);
        return 0;
    case BM_GETCHECK:
        return StateOf(h).checked ? 1 : 0;
    default:
        return Common(h, msg, wParam, lParam);
    }
}

LRESULT ScrollBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        Attach(h, NativeKind::ScrollBar);
        const ControlState& s = StateOf(h);
        driver().SetControlRange(h, s.min, s.max, s.pos);
        return 0;
    }
    return Common(h, msg, wParam, lParam);
}

LRESULT BorStaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    const Window* w = Lookup(h);
    switch (msg) {
    case WM_PAINT:
        PaintText(h, w && (w->style & SS_CENTER) ? DT_CENTER : DT_LEFT);
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(h, &client);
        // PaintText draws with a transparent background, so the face colour has to be filled in
        // here. For this message wParam is the DC.
        const HBRUSH brush = CreateSolidBrush(DialogFaceColour());
        const HGDIOBJ old = SelectObject(wParam, brush);
        PatBlt(wParam, 0, 0, client.right, client.bottom, PATCOPY);
        SelectObject(wParam, old);
        DeleteObject(brush);
        return 1;
    }
    case WM_SETTEXT: {
        const LRESULT set = DefWindowProc(h, msg, wParam, lParam);
        // TRUE asks for erasing as well; otherwise the new text would be drawn over the old.
        InvalidateRect(h, nullptr, TRUE);
        return set;
    }
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// Shades are drawn by their dialog, so that their insides show the controls
// they frame; their own windows stay out of sight.
LRESULT BorShadeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The address of this procedure matters too: Make compares it to find the shades it hides.
    return DefWindowProc(h, msg, wParam, lParam);
}

// The pointers lead into the control's own record and hold until WM_NCDESTROY erases it. On false
// they are left unset. Writing through them does not move the widget; that takes SetControlRange.
bool ControlScrollState(HWND h, int*& min, int*& max, int*& pos) {
    const Window* w = Lookup(h);
    if (!w || w->cls->wc.lpfnWndProc != ScrollBarProc) return false;
    ControlState& s = StateOf(h);
    min = &s.min, max = &s.max, pos = &s.pos;
    return true;
}

void OnNativeEdited(HWND h, const std::string& text) {
    if (Window* w = Lookup(h)) {
        // The record is written directly, since WM_SETTEXT would send the text back to the widget
        // it came from. It is stored before EN_CHANGE, so the parent's handler finds the new text.
        w->text = text;
        Notify(h, EN_CHANGE);
    }
}

void OnNativeClicked(HWND h) {
    Notify(h, BN_CLICKED);
}

void OnNativeFocused(HWND h, bool byUser) {
    // Nothing happens when the focus already agrees, which stops the two sides from answering each
    // other. A focus change not made by the user is countered by setting the focus again to the
    // window that holds it.
    if (GetFocus() != h) SetFocus(byUser ? h : GetFocus());
}

} // namespace platform::user
