// The end of the session: the process was told to end or lost its display,
// and no turn of the loop follows, so every top-level window hears it now.
#include "platform/user/host.h"
#include "platform/user/window.h"

namespace platform::user {

void OnSessionEnd() {
    for (HWND h : AllWindows()) {
        const Window* w = Lookup(h);
        if (w && !w->isChild() && !w->destroying) SendMessage(h, WM_ENDSESSION, TRUE, 0);
    }
}

} // namespace platform::user
