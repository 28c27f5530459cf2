#pragma once
// The dialog controls that are the desktop's own widgets. The window layer
// keeps each control's state and sends its notifications; the driver shows
// it in a widget (Driver::AttachControl) and reports what the user does
// through the On* calls.
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include <string>

namespace platform::user {

enum class NativeKind { Edit, PushButton, CheckBox, RadioButton, ScrollBar };

struct NativeLook {
    NativeKind kind;
    std::string text;
    bool isDefault = false;  // the push button Enter presses
    UINT face = 0;           // IDOK, IDCANCEL or 998: a push button's face of its own
    COLORREF background = 0; // round a check box's or radio button's mark and text
};

// What the widgets report.
void OnNativeEdited(HWND control, const std::string& text);
void OnNativeClicked(HWND control);
// The widget got the keyboard: from the user (a click) it moves the focus
// there; Qt's own choice on showing or activating a window is undone.
void OnNativeFocused(HWND control, bool byUser);

} // namespace platform::user
