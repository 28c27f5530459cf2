// The dialog keyboard: Tab and Shift+Tab move between tab stops, Enter
// presses the focused push button or else the default one, Escape asks to
// cancel, Alt+letter goes to the control that marks the letter.
#include "platform/user/dialog_manager.h"
#include "platform/user/driver.h"
#include "platform/user/window.h"
#include <algorithm>
#include <cctype>

namespace platform::user {
namespace {

constexpr WPARAM kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B;
constexpr DWORD kButtonTypeMask = 0x000F, kPictureButton = 0x8000;

// Climbs the parent links from `h`; the dialog itself counts as within. The climb ends at the
// first window that is not a child, so a popup opened over the dialog is not part of it.
bool Within(HWND h, HWND dialog) {
    for (const Window* w = Lookup(h); w; w = w->isChild() ? Lookup(w->parent) : nullptr)
        if (w->handle == dialog) return true;
    return false;
}

bool IsTabStop(HWND h) {
    const Window* w = Lookup(h);
    return w && (w->style & WS_TABSTOP) && IsShown(*w);
}

std::vector<HWND> TabStops(HWND dialog) {
    std::vector<HWND> stops;
    for (HWND child : ChildrenOf(dialog))
        if (IsTabStop(child)) stops.push_back(child);
    return stops;
}

void MoveFocus(HWND dialog, bool back) {
    const std::vector<HWND> stops = TabStops(dialog);
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), GetFocus());
    std::size_t next = 0;
    if (at != stops.end()) {
        const std::size_t i = static_cast<std::size_t>(at - stops.begin());
        next = back ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    } else if (back) {
        next = stops.size() - 1;
    }
    FocusControl(stops[next]);
}

bool IsPushButton(const Window* w) {
    return w && w->cls->wc.lpfnWndProc == ButtonProc && !(w->style & kPictureButton) &&
           (w->style & kButtonTypeMask) <= BS_DEFPUSHBUTTON;
}

// The push button the template made the default, 0 when it made none.
HWND TemplateDefault(HWND dialog) {
    for (HWND child : ChildrenOf(dialog))
        if (const Window* w = Lookup(child);
            IsPushButton(w) && (w->style & kButtonTypeMask) == BS_DEFPUSHBUTTON)
            return child;
    return 0;
}

// The button Enter presses: the focused push button, else the template's
// default; IDOK when there is neither.
UINT EnterId(HWND dialog) {
    const Window* focus = Lookup(GetFocus());
    if (IsPushButton(focus) && focus->parent == dialog) return focus->id;
    const Window* fallback = Lookup(TemplateDefault(dialog));
    return fallback ? fallback->id : IDOK;
}

// Sends the message a clicked button would send, and returns once the dialog has handled it.
void Command(HWND dialog, UINT id) {
    SendMessage(dialog, WM_COMMAND, id,
                MAKELPARAM(static_cast<WORD>(GetDlgItem(dialog, id)), BN_CLICKED));
}

// The letter after a single "&" of a control's text, 0 for none.
char Mnemonic(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// A static text's mnemonic leads to the next tab stop after it; a button's
// presses it, a check box or radio button also taking the focus.
void UseMnemonic(HWND dialog, char letter) {
    if (!letter) return;
    const std::vector<HWND> children = ChildrenOf(dialog);
    for (auto it = children.begin(); it != children.end(); ++it) {
        const Window* w = Lookup(*it);
        if (!w || !IsShown(*w) || Mnemonic(w->text) != letter) continue;
        if (w->cls->wc.lpfnWndProc != ButtonProc) {
            const auto next = std::find_if(it + 1, children.end(), IsTabStop);
            if (next != children.end()) FocusControl(*next);
        } else {
            if (!IsPushButton(w)) FocusControl(*it);
            Command(dialog, w->id);
        }
        return;
    }
}

} // namespace

void FocusControl(HWND control) {
    SetFocus(control);
    const Window* w = Lookup(control);
    if (w && w->cls->wc.lpfnWndProc == EditProc)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void ShowDefaultFor(HWND control) {
    const Window* focus = Lookup(control);
    if (!focus || !IsDialog(focus->parent)) return;
    const HWND dialog = focus->parent;
    const HWND chosen = IsPushButton(focus) ? control : TemplateDefault(dialog);
    for (HWND child : ChildrenOf(dialog))
        if (IsPushButton(Lookup(child))) driver().SetControlDefault(child, child == chosen);
}

} // namespace platform::user

using namespace platform::user;

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !IsDialog(dialog) || !Within(msg->hwnd, dialog)) return FALSE;
    if (msg->message == WM_KEYDOWN) {
        switch (msg->wParam) {
        case kTab:
            MoveFocus(dialog, driver().ShiftHeld());
            return TRUE;
        case kReturn:
            Command(dialog, EnterId(dialog));
            return TRUE;
        case kEscape:
            Command(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
    }
    if (msg->message == WM_CHAR &&
        (msg->wParam == kTab || msg->wParam == kReturn || msg->wParam == kEscape))
        return TRUE;
    if (msg->message == WM_SYSCHAR) {
        UseMnemonic(dialog,
                    static_cast<char>(std::tolower(static_cast<unsigned char>(msg->wParam))));
        return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
