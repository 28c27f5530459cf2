/*
 * Keeps the live windows in one table that maps handles to owned records, beside a list of the
 * handles in creation order. AddWindow and RemoveWindow change both together, and the searches for
 * children and owned windows assert that the two agree. The searches return copies of handles, so
 * a caller can walk a result while windows come and go, but must look each handle up again.
 */
#include "platform/kernel/handle_table.h"
#include "platform/user/window.h"
#include <algorithm>
#include <cassert>

namespace platform::user {
namespace {

struct Table {
    HandleTable<std::unique_ptr<Window>> byHandle{kWindowFirst, kWindowLast};
    std::vector<HWND> order; // creation order
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

Window* Lookup(HWND hWnd) {
    std::unique_ptr<Window>* w = table().byHandle.Find(hWnd);
    return w ? w->get() : nullptr;
}

Window* AddWindow() {
    auto& t = table();
    auto w = std::make_unique<Window>();
    // Moving the unique_ptr leaves the record at its address, so this pointer stays good once the
    // table has taken it.
    Window* raw = w.get();
    const HWND h = static_cast<HWND>(t.byHandle.Add(std::move(w)));
    if (!h) return nullptr;
    raw->handle = h;
    t.order.push_back(h);
    return raw;
}

void RemoveWindow(HWND hWnd) {
    auto& t = table();
    t.byHandle.Remove(hWnd);
    t.order.erase(std::remove(t.order.begin(), t.order.end(), hWnd), t.order.end());
}

std::vector<HWND> AllWindows() {
    return table().order;
}

std::vector<HWND> ChildrenOf(HWND hWnd) {
    std::vector<HWND> found;
    for (HWND h : table().order) {
        Window* w = Lookup(h);
        assert(w && "the creation order holds a window that is gone");
        if (w->parent == hWnd && w->isChild()) found.push_back(h);
    }
    return found;
}

std::vector<HWND> OwnedBy(HWND hWnd) {
    std::vector<HWND> found;
    for (HWND h : table().order) {
        Window* w = Lookup(h);
        assert(w && "the creation order holds a window that is gone");
        if (w->parent == hWnd && !w->isChild()) found.push_back(h);
    }
    return found;
}

// Climbs from child to parent and stops at the first top-level window, so an owner's visibility
// does not count.
bool IsShown(const Window& w) {
    if (!(w.style & WS_VISIBLE)) return false;
    if (!w.isChild()) return true;
    const Window* parent = Lookup(w.parent);
    return parent && IsShown(*parent);
}

LRESULT CallWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hWnd);
    if (!w) return 0;
    assert(w->cls && "a window without a class");
    WNDPROCPTR proc = w->cls->wc.lpfnWndProc;
    return proc ? proc(hWnd, msg, wParam, lParam) : DefWindowProc(hWnd, msg, wParam, lParam);
}

} // namespace platform::user
