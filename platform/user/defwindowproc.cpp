// The default handling of messages.
#include "platform/user/drop.h"
#include "platform/user/system_colours.h"
#include "platform/user/window.h"
#include <algorithm>
#include <cstring>

using namespace platform::user;

namespace {

// The class background: a brush, or a system colour index plus one.
LRESULT EraseBackground(HWND h, HDC dc) {
    Window* w = Lookup(h);
    if (!w || !dc) return 0;
    const HBRUSH background = w->cls->wc.hbrBackground;
    if (!background) return 0;
    // Values up to COLOR_BTNHIGHLIGHT + 1 are colour indexes plus one, so 1 stands for colour 0;
    // larger ones are brush handles. Zero was turned away above, so background - 1 cannot wrap.
    const bool systemColour = background <= COLOR_BTNHIGHLIGHT + 1;
    const HBRUSH brush = systemColour ? CreateSolidBrush(SystemColour(background - 1)) : background;
    RECT client;
    GetClientRect(h, &client);
    const HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    SelectObject(dc, old);
    // Only the brush made here is deleted, after it is out of the DC; a class's own brush is
    // needed for later erases.
    if (systemColour) DeleteObject(brush);
    return 1;
}

LRESULT SetText(Window& w, LPCSTR text) {
    w.text = text ? text : "";
    if (!w.isChild()) driver().SetTitle(w.handle, w.text);
    return TRUE;
}

// Copies what fits in size - 1 characters and ends it with a zero.
LRESULT GetText(const Window& w, WPARAM size, LPSTR buffer) {
    // A size of 0 must stop here, or size - 1 would wrap. With size 4, "Hello" gives "Hel" and
    // returns 3, the zero not counted.
    if (!buffer || size == 0) return 0;
    const std::size_t count = std::min<std::size_t>(w.text.size(), size - 1u);
    std::memcpy(buffer, w.text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

} // namespace

LRESULT DefWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(h);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE; // creation goes on
    case WM_CLOSE:
        DestroyWindow(h);
        return 0;
    case WM_SETTEXT:
        return SetText(*w, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return GetText(*w, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_ERASEBKGND:
        return EraseBackground(h, wParam);
    case WM_DROPFILES:
        // A window that takes files without answering them lets them go.
        DragFinish(wParam);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        EndPaint(h, &ps);
        return 0;
    }
    default:
        return 0;
    }
}
