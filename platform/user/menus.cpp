// The class menu of a top-level window as its menu bar; a chosen item posts
// WM_COMMAND with its id, unless it is greyed or disabled. The bar's handle is
// its window's, moved into the menu range, so a bar goes with its window and a
// stale one is refused.
#include "platform/user/menus.h"
#include "platform/user/host.h"
#include "platform/user/queue.h"

namespace platform::user {
namespace {

constexpr UINT kUnchoosable = MF_GRAYED | MF_DISABLED;
constexpr BOOL kNoItem = -1;

Window* WindowOfMenu(HMENU hMenu) {
    if (hMenu < kMenuFirst || hMenu > kMenuLast) return nullptr;
    Window* w = Lookup(static_cast<HWND>(kWindowFirst + (hMenu - kMenuFirst)));
    return w && !w->menuItems.empty() ? w : nullptr;
}

// The state of item `id` of the bar of `hMenu`, or nullptr.
UINT* ItemState(HMENU hMenu, UINT id, UINT how, Window** owner) {
    Window* w = WindowOfMenu(hMenu);
    if (!w || (how & MF_BYPOSITION)) return nullptr;
    const auto item = w->menuItems.find(id);
    if (item == w->menuItems.end()) return nullptr;
    *owner = w;
    return &item->second;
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
    if (item != w->menuItems.end() && (item->second & kUnchoosable) != 0) return;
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
    Window* w = nullptr;
    UINT* state = ItemState(hMenu, uIDEnableItem, uEnable, &w);
    if (!state) return kNoItem;
    const UINT before = *state & kUnchoosable;
    *state = (*state & ~kUnchoosable) | (uEnable & kUnchoosable);
    if ((uEnable & kUnchoosable) != before)
        driver().EnableMenuItem(w->handle, uIDEnableItem, (uEnable & kUnchoosable) == MF_ENABLED);
    return static_cast<BOOL>(before);
}

BOOL CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    Window* w = nullptr;
    UINT* state = ItemState(hMenu, uIDCheckItem, uCheck, &w);
    if (!state) return kNoItem;
    const UINT before = *state & MF_CHECKED;
    *state = (*state & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    if ((uCheck & MF_CHECKED) != before)
        driver().CheckMenuItem(w->handle, uIDCheckItem, (uCheck & MF_CHECKED) != 0);
    return static_cast<BOOL>(before);
}
