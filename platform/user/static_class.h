#pragma once
#include "platform/user/user.h"

namespace platform::user {

// The window procedure of the system class "STATIC".
LRESULT StaticProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace platform::user
