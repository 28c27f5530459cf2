// The class menu of a top-level window as its menu bar; a chosen item posts
// WM_COMMAND with its id.
#include "platform/user/menus.h"
#include "platform/user/host.h"
#include "platform/user/queue.h"

namespace platform::user {

void AttachClassMenu(Window& w) {
    const Resource* r = FindResource(ResourceType::Menu, w.cls->menu);
    if (!r) return;
    driver().SetMenuBar(w.handle, static_cast<const MENUENTRY*>(r->data),
                        r->size / sizeof(MENUENTRY));
}

void OnMenuCommand(HWND h, UINT id) {
    if (Lookup(h)) PostInput(h, WM_COMMAND, id, 0);
}

} // namespace platform::user
