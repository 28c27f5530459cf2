#pragma once
#include "platform/user/user.h"

namespace platform::user {

// Drops capture, focus and activation that point at a window going away.
void ForgetInputState(HWND hWnd);

} // namespace platform::user
