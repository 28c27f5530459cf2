/*
 * Reads a style word as separate four-bit fields, each under its own mask: the button group, the
 * icon and the default button. An unknown value in one field falls back by itself and leaves the
 * others in force. The button list comes first, because the default and the Escape answer are both
 * chosen from it.
 */
#include "platform/user/message_box_rules.h"
#include "platform/user/user.h"
#include <algorithm>

namespace platform::user {

namespace {

std::vector<int> Buttons(UINT style) {
    switch (style & 0x000F) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

BoxIcon Icon(UINT style) {
    switch (style & 0x00F0) {
    case MB_ICONHAND:
        return BoxIcon::Stop;
    case MB_ICONQUESTION:
        return BoxIcon::Question;
    case MB_ICONEXCLAMATION:
        return BoxIcon::Exclamation;
    case MB_ICONASTERISK:
        return BoxIcon::Information;
    default:
        return BoxIcon::None;
    }
}

bool Offers(const std::vector<int>& buttons, int id) {
    return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

} // namespace

BoxLayout MessageBoxLayout(UINT style) {
    BoxLayout layout;
    layout.buttons = Buttons(style);
    // MB_YESNO with 0x0100 gives 1, the No button; with 0x0200 it gives 2, past the two buttons,
    // so Yes is the default.
    const std::size_t named = (style & 0x0F00) >> 8;
    layout.defaultButton = named < layout.buttons.size() ? named : 0;
    layout.escape = Offers(layout.buttons, IDCANCEL) ? IDCANCEL
                    : Offers(layout.buttons, IDNO)   ? IDNO
                                                     : layout.buttons.front();
    layout.icon = Icon(style);
    return layout;
}

} // namespace platform::user
