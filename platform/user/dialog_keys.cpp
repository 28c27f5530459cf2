// The dialog keyboard: Tab and Shift+Tab move between tab stops, Enter
// presses the default button, Escape asks to cancel.
#include "platform/user/dialog_manager.h"
#include "platform/user/driver.h"
#include "platform/user/window.h"
#include <algorithm>

namespace platform::user {
namespace {

// Windows virtual-key codes for these keys, which are also their character codes, so the same
// constants serve the WM_CHAR test below.
constexpr WPARAM kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B;
constexpr DWORD kButtonTypeMask = 0x000F;

// Climbs the parent links from `h`; the dialog itself counts as within. The climb ends at the
// first window that is not a child, so a popup opened over the dialog is not part of it.
bool Within(HWND h, HWND dialog) {
    for (const Window* w = Lookup(h); w; w = w->isChild() ? Lookup(w->parent) : nullptr)
        if (w->handle == dialog) return true;
    return false;
}

// Keeps the order ChildrenOf gives, which MoveFocus uses as the tab order.
std::vector<HWND> TabStops(HWND dialog) {
    std::vector<HWND> stops;
    for (HWND child : ChildrenOf(dialog))
        if (const Window* w = Lookup(child); w && (w->style & WS_TABSTOP) && IsShown(*w))
            stops.push_back(child);
    return stops;
}

void MoveFocus(HWND dialog, bool back) {
    const std::vector<HWND> stops = TabStops(dialog);
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), GetFocus());
    // Applies when the focus is on no tab stop and Tab goes forward: start at the first stop.
    std::size_t next = 0;
    if (at != stops.end()) {
        const std::size_t i = static_cast<std::size_t>(at - stops.begin());
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero.
        // With three stops, back from 0 gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
        next = back ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    } else if (back) {
        next = stops.size() - 1;
    }
    SetFocus(stops[next]);
}

// The default push button's id, IDOK when the dialog has none.
UINT DefaultId(HWND dialog) {
    for (HWND child : ChildrenOf(dialog)) {
        const Window* w = Lookup(child);
        // The button classes share one procedure, so comparing it finds them under any class name.
        // The mask drops bits such as WS_TABSTOP before the type is compared with 1,
        // BS_DEFPUSHBUTTON.
        if (w && w->cls->wc.lpfnWndProc == ButtonProc && (w->style & kButtonTypeMask) == 1)
            return w->id;
    }
    return IDOK;
}

// Sends the message a clicked button would send, and returns once the dialog has handled it.
void Command(HWND dialog, UINT id) {
    SendMessage(dialog, WM_COMMAND, id,
                MAKELPARAM(static_cast<WORD>(GetDlgItem(dialog, id)), BN_CLICKED));
}

} // namespace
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
            Command(dialog, DefaultId(dialog));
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
    // TRUE tells the caller's loop that the message is used up; dispatching it again there would
    // deliver it twice.
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
