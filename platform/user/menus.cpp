// The class menu of a top-level window as its menu bar; a chosen item posts
// WM_COMMAND with its id, unless it is greyed or disabled.
#include "platform/user/menus.h"
#include "platform/user/host.h"
#include "platform/user/queue.h"

namespace platform::user {
namespace {

constexpr UINT kUnchoosable = MF_GRAYED | MF_DISABLED;

Window* WindowOfMenu(HMENU hMenu) {
    if (hMenu < kMenuFirst || hMenu > kMenuLast) return nullptr;
    Window* w = Lookup(static_cast<HWND>(kWindowFirst + (hMenu - kMenuFirst)));
    return w && !w->menuItems.empty() ? w : nullptr;
}

} // namespace

void AttachClassMenu(Window& w) {
    const Resource* r = FindResource(ResourceType::Menu, w.cls->menu);
    if (!r) return;
    const auto* entries = static_cast<const MENUENTRY*>(r->data);
    const std::size_t count = r->size / sizeof(MENUENTRY);
    driver().SetMenuBar(w.handle, entries, count);
    for (std::size_t i = 0; i < count; ++i)
        if (!(entries[i].flags & (MF_POPUP | MF_END | MF_SEPARATOR)))
            w.menuItems[entries[i].id] = entries[i].flags & kUnchoosable;
}

void OnMenuCommand(HWND h, UINT id) {
    const Window* w = Lookup(h);
    if (!w) return;
    const auto item = w->menuItems.find(id);
    if (item != w->menuItems.end() && item->second != MF_ENABLED) return;
    PostInput(h, WM_COMMAND, id, 0);
}

} // namespace platform::user

using namespace platform::user;

HMENU GetMenu(HWND hWnd) {
    const Window* w = Lookup(hWnd);
    if (!w || w->menuItems.empty()) return 0;
    return static_cast<HMENU>(platform::kMenuFirst + (hWnd - platform::kWindowFirst));
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    Window* w = WindowOfMenu(hMenu);
    if (!w || (uEnable & MF_BYPOSITION)) return -1;
    const auto item = w->menuItems.find(uIDEnableItem);
    if (item == w->menuItems.end()) return -1;
    const UINT before = item->second;
    item->second = uEnable & kUnchoosable;
    if (item->second != before)
        driver().EnableMenuItem(w->handle, uIDEnableItem, item->second == MF_ENABLED);
    return static_cast<BOOL>(before);
}
