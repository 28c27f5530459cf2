#pragma once
// The message queue as the rest of the layer sees it. While the driver
// handles the window system's events no window procedure runs: what it
// reports is posted, or kept as a send that the loop delivers before it looks
// at posted messages.
#include "platform/user/user.h"
#include <functional>

namespace platform::user {

// Calls the window procedure now, or, while the driver handles events, once
// the loop runs next.
void Deliver(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Posts input, stamping time and pointer position.
void PostInput(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Posts ahead of everything queued: what TranslateMessage makes of a key
// comes before the key's release.
void PostNext(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Forgets everything queued for the window.
void DropMessagesFor(HWND hWnd);

// Lets the driver handle the window system's events: until at least one
// event or the next timer's expiry (wait), or what is already there.
void RunDriverEvents(bool wait);

// Dispatches messages until done() holds; a quit message ends it early and
// stays queued for the loop outside.
void RunModalLoop(const std::function<bool()>& done);

} // namespace platform::user
