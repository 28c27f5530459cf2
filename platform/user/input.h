#pragma once
#include "platform/user/user.h"
#include <QPoint>

namespace platform::user {

// Drops capture, focus and activation that point at a window going away.
void ForgetInputState(HWND hWnd);

// The top-level window of a window, itself for a top-level one; 0 for none.
HWND TopLevelOf(HWND hWnd);
// Whether the screen point lies in the window's client area.
bool ClientContains(HWND hWnd, QPoint screen);
// The window whose frame lies under a screen point inside the top-level
// window of `from`: its deepest child there that takes the mouse, or that
// top-level window itself outside its client area.
HWND FrameUnder(HWND from, QPoint screen);

} // namespace platform::user
