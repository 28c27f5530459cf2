// The class menu of a top-level window as its menu bar; a chosen item posts
// WM_COMMAND with its id.
#include "platform/user/menus.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/window_frame.h"
#include "platform/user/host.h"
#include "platform/user/queue.h"

namespace platform::user {

void AttachClassMenu(Window& w) {
    const Resource* r = FindResource(ResourceType::Menu, w.cls->menu);
    if (!r) return;
    const HWND h = w.handle;
    QMenuBar* bar =
        qt::BuildMenuBar(static_cast<const MENUENTRY*>(r->data), r->size / sizeof(MENUENTRY),
                         w.frame, [h](UINT id) { OnMenuCommand(h, id); });
    if (bar) w.frame->setMenuBar(bar);
}

void OnMenuCommand(HWND h, UINT id) {
    if (Lookup(h)) PostInput(h, WM_COMMAND, id, 0);
}

} // namespace platform::user
