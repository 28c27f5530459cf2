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

// Sets the bits `mask` of item `id`'s state as `how` has them and, when they
// change, tells the driver through `show`. The bits before, or -1 for a menu
// or item that is not there, or an item by position.
template <typename Show> BOOL ChangeItem(HMENU hMenu, UINT id, UINT how, UINT mask, Show show) {
    Window* w = WindowOfMenu(hMenu);
    if (!w || (how & MF_BYPOSITION)) return kNoItem;
    const auto item = w->menuItems.find(id);
    if (item == w->menuItems.end()) return kNoItem;
    const UINT before = item->second & mask;
    const UINT now = how & mask;
    item->second = (item->second & ~mask) | now;
    if (now != before) show(w->handle, now);
    return static_cast<BOOL>(before);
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
    return ChangeItem(hMenu, uIDEnableItem, uEnable, kUnchoosable,
                      [uIDEnableItem](HWND h, UINT now) {
                          driver().EnableMenuItem(h, uIDEnableItem, now == MF_ENABLED);
                      });
}

BOOL CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    return ChangeItem(hMenu, uIDCheckItem, uCheck, MF_CHECKED, [uIDCheckItem](HWND h, UINT now) {
        driver().CheckMenuItem(h, uIDCheckItem, now != 0);
    });
}
