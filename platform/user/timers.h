#pragma once
#include "platform/user/user.h"

namespace platform::user {

// A WM_TIMER for the first due timer (of hWnd, or of any window for 0); the
// timer stops being due when the message is removed.
bool TakeDueTimer(MSG* out, HWND hWnd, bool remove);
void KillTimersOf(HWND hWnd);

// Timers set from now on run `divisor` times faster (1: as asked).
void DivideTimerPeriods(int divisor);

} // namespace platform::user
