#pragma once
#include "platform/user/user.h"

namespace platform::user {

// Makes the timers whose expiry has passed due; the loop calls it after the
// driver has run its events.
void MarkExpiredTimers();
// A WM_TIMER for the first due timer (of hWnd, or of any window for 0); the
// timer stops being due when the message is removed.
bool TakeDueTimer(MSG* out, HWND hWnd, bool remove);
void KillTimersOf(HWND hWnd);
// How long until the next expiry; -1 when no timer runs.
int MillisecondsToNextTimer();

// Timers set from now on run `divisor` times faster (1: as asked).
void DivideTimerPeriods(int divisor);

} // namespace platform::user
