// The dispatch of both window classes: the link from a window to its object.
#include "common/window.h"

#include <array>
#include <cassert>

namespace {

// GetWindowLong holds 32 bits, too few for an object's address: the window's
// extra bytes hold a slot number here, 0 meaning no object yet.
std::array<Window*, 4> linkedObjects{};

Window* LinkedObject(HWND hWnd) {
    LONG slot = GetWindowLong(hWnd, 0);
    if (slot <= 0 || slot > static_cast<LONG>(linkedObjects.size())) return nullptr;
    return linkedObjects[slot - 1];
}

void Link(HWND hWnd, Window* object) {
    for (std::size_t i = 0; i < linkedObjects.size(); ++i) {
        if (linkedObjects[i] == nullptr) {
            linkedObjects[i] = object;
            SetWindowLong(hWnd, 0, static_cast<LONG>(i + 1));
            return;
        }
    }
    assert(!"more window objects than slots");
}

} // namespace

void Unlink(Window* object) {
    for (Window*& linked : linkedObjects)
        if (linked == object) linked = nullptr;
}

LRESULT WNDPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* object = LinkedObject(hWnd);
    if (object == nullptr) {
        if (msg != WM_CREATE) return DefWindowProc(hWnd, msg, wParam, lParam);
        object = static_cast<Window*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
        Link(hWnd, object);
    }
    return object->WndProc(msg, wParam, lParam);
}
