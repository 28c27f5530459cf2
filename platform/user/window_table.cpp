#include "platform/user/window.h"
#include <algorithm>
#include <map>

namespace platform::user {
namespace {

struct Table {
    std::map<HWND, std::unique_ptr<Window>> byHandle;
    std::vector<HWND> order; // creation order
    HWND next = kWindowFirst;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

Window* Lookup(HWND hWnd) {
    auto& t = table();
    auto it = t.byHandle.find(hWnd);
    return it == t.byHandle.end() ? nullptr : it->second.get();
}

Window* AddWindow() {
    auto& t = table();
    constexpr int kCount = kWindowLast - kWindowFirst + 1;
    if (static_cast<int>(t.byHandle.size()) >= kCount) return nullptr;
    // Handles go round the range, so a destroyed window's handle stays stale
    // for as long as possible.
    while (t.byHandle.count(t.next))
        t.next = t.next == kWindowLast ? kWindowFirst : static_cast<HWND>(t.next + 1);
    HWND h = t.next;
    t.next = h == kWindowLast ? kWindowFirst : static_cast<HWND>(h + 1);
    auto w = std::make_unique<Window>();
    w->handle = h;
    Window* raw = w.get();
    t.byHandle.emplace(h, std::move(w));
    t.order.push_back(h);
    return raw;
}

void RemoveWindow(HWND hWnd) {
    auto& t = table();
    t.byHandle.erase(hWnd);
    t.order.erase(std::remove(t.order.begin(), t.order.end(), hWnd), t.order.end());
}

std::vector<HWND> AllWindows() {
    return table().order;
}

std::vector<HWND> ChildrenOf(HWND hWnd) {
    std::vector<HWND> found;
    for (HWND h : table().order) {
        Window* w = Lookup(h);
        if (w->parent == hWnd && w->isChild()) found.push_back(h);
    }
    return found;
}

std::vector<HWND> OwnedBy(HWND hWnd) {
    std::vector<HWND> found;
    for (HWND h : table().order) {
        Window* w = Lookup(h);
        if (w->parent == hWnd && !w->isChild()) found.push_back(h);
    }
    return found;
}

bool IsShown(const Window& w) {
    if (!(w.style & WS_VISIBLE)) return false;
    if (!w.isChild()) return true;
    const Window* parent = Lookup(w.parent);
    return parent && IsShown(*parent);
}

LRESULT CallWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hWnd);
    if (!w) return 0;
    WNDPROCPTR proc = w->cls->wc.lpfnWndProc;
    return proc ? proc(hWnd, msg, wParam, lParam) : DefWindowProc(hWnd, msg, wParam, lParam);
}

} // namespace platform::user
