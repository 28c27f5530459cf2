// The class menu of a top-level window as its menu bar; a chosen item posts
// WM_COMMAND with its id. The bar's handle is its window's, moved into the
// menu range, so a bar goes with its window and a stale one is refused.
#include "platform/user/menus.h"
#include "platform/user/host.h"
#include "platform/user/queue.h"
#include <algorithm>

namespace platform::user {
namespace {

constexpr BOOL kNoItem = -1;

Window* BarOwner(HMENU menu) {
    if (menu < kMenuFirst || menu > kMenuLast) return nullptr;
    Window* w = Lookup(static_cast<HWND>(menu - kMenuFirst + kWindowFirst));
    return w && !w->menu.empty() ? w : nullptr;
}

bool HasItem(const Window& w, UINT id) {
    return std::any_of(w.menu.begin(), w.menu.end(), [id](const MENUENTRY& e) {
        return !(e.flags & (MF_POPUP | MF_END | MF_SEPARATOR)) && e.id == id;
    });
}

} // namespace

void AttachClassMenu(Window& w) {
    const Resource* r = FindResource(ResourceType::Menu, w.cls->menu);
    if (!r) return;
    const auto* entries = static_cast<const MENUENTRY*>(r->data);
    w.menu.assign(entries, entries + r->size / sizeof(MENUENTRY));
    driver().SetMenuBar(w.handle, w.menu.data(), w.menu.size());
}

void OnMenuCommand(HWND h, UINT id) {
    if (Lookup(h)) PostInput(h, WM_COMMAND, id, 0);
}

} // namespace platform::user

using namespace platform::user;

HMENU GetMenu(HWND hWnd) {
    const Window* w = Lookup(hWnd);
    if (!w || w->menu.empty()) return 0;
    return static_cast<HMENU>(hWnd - platform::kWindowFirst + platform::kMenuFirst);
}

BOOL CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    Window* w = BarOwner(hMenu);
    if (!w || (uCheck & MF_BYPOSITION) || !HasItem(*w, uIDCheckItem)) return kNoItem;
    const bool was = w->checked.count(uIDCheckItem) != 0;
    const bool now = (uCheck & MF_CHECKED) != 0;
    if (now)
        w->checked.insert(uIDCheckItem);
    else
        w->checked.erase(uIDCheckItem);
    if (now != was) driver().CheckMenuItem(w->handle, uIDCheckItem, now);
    return was ? MF_CHECKED : MF_UNCHECKED;
}
