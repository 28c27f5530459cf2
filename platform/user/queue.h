#pragma once
// The message queue as the rest of the layer sees it. While Qt processes
// events no window procedure runs: what Qt's handlers produce is posted, or
// kept as a send that the loop delivers before it looks at posted messages.
#include "platform/user/user.h"
#include <functional>

namespace platform::user {

// Marks the time Qt spends processing events.
class QtEventScope {
  public:
    QtEventScope();
    ~QtEventScope();
    QtEventScope(const QtEventScope&) = delete;
    QtEventScope& operator=(const QtEventScope&) = delete;
};
bool InQtEvent();

// Calls the window procedure now, or, while Qt processes events, once the
// loop runs next.
void Deliver(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Posts input, stamping time and pointer position.
void PostInput(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Posts ahead of everything queued: what TranslateMessage makes of a key
// comes before the key's release.
void PostNext(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Forgets everything queued for the window.
void DropMessagesFor(HWND hWnd);

// Lets Qt run until it has handled at least one event (wait) or what is
// already there (no wait), including deferred deletes.
void RunQtEvents(bool wait);

// Dispatches messages until done() holds; a quit message ends it early and
// stays queued for the loop outside.
void RunModalLoop(const std::function<bool()>& done);

} // namespace platform::user
