#pragma once
// Qt's mouse buttons and modifiers as mouse messages and MK_* flags.
#include "platform/user/user.h"
#include <QEvent>

namespace platform::qt {

// The message for a press, release, double click (a press: no class asks for
// double clicks) or move of a button; 0 for buttons the system has no
// message for.
UINT MouseMessage(QEvent::Type type, Qt::MouseButton button);
// wParam of a mouse message: the buttons held after the event and Shift, Ctrl.
WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace platform::qt
