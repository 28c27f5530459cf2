// The default handling of messages.
#include "platform/user/system_colours.h"
#include "platform/user/window.h"

using namespace platform::user;

namespace {

// The class background: a brush, or a system colour index plus one.
LRESULT EraseBackground(HWND h, HDC dc) {
    Window* w = Lookup(h);
    if (!w || !dc) return 0;
    const HBRUSH background = w->cls->wc.hbrBackground;
    if (!background) return 0;
    const bool systemColour = background <= COLOR_BTNHIGHLIGHT + 1;
    const HBRUSH brush = systemColour ? CreateSolidBrush(SystemColour(background - 1)) : background;
    RECT client;
    GetClientRect(h, &client);
    const HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    SelectObject(dc, old);
    if (systemColour) DeleteObject(brush);
    return 1;
}

} // namespace

LRESULT DefWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM) {
    if (!Lookup(h)) return 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE; // creation goes on
    case WM_CLOSE:
        DestroyWindow(h);
        return 0;
    case WM_ERASEBKGND:
        return EraseBackground(h, wParam);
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
