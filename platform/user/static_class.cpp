// The system class "STATIC": a line of text, or a black frame that leaves its
// inside to the parent, so that the parent's drawing shows through it.
#include "platform/user/static_class.h"
#include "platform/user/system_colours.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

constexpr DWORD kTypeMask = 0x001F;

bool IsFrame(const Window& w) {
    return (w.style & kTypeMask) == SS_BLACKFRAME;
}

void PaintFrame(HDC dc, const RECT& client) {
    const HBRUSH brush = CreateSolidBrush(SystemColour(COLOR_WINDOWFRAME));
    const HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, client.right, 1, PATCOPY);
    PatBlt(dc, 0, client.bottom - 1, client.right, 1, PATCOPY);
    PatBlt(dc, 0, 0, 1, client.bottom, PATCOPY);
    PatBlt(dc, client.right - 1, 0, 1, client.bottom, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(brush);
}

// Over the background that WM_ERASEBKGND laid down.
void PaintText(HDC dc, const Window& w, RECT client) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, SystemColour(COLOR_WINDOWTEXT));
    const UINT align = (w.style & kTypeMask) == SS_CENTER ? DT_CENTER : DT_LEFT;
    DrawText(dc, w.text.c_str(), -1, &client, align);
}

void Paint(HWND h) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    RECT client;
    GetClientRect(h, &client);
    if (const Window* w = Lookup(h); w && dc) {
        if (IsFrame(*w))
            PaintFrame(dc, client);
        else
            PaintText(dc, *w, client);
    }
    EndPaint(h, &ps);
}

} // namespace

LRESULT StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    const Window* w = Lookup(h);
    if (!w) return 0;
    switch (msg) {
    case WM_CREATE:
        if (IsFrame(*w)) driver().ShowEdgeOnly(h);
        return 0;
    case WM_ERASEBKGND:
        if (IsFrame(*w)) return 1; // the inside is the parent's
        break;
    case WM_PAINT:
        Paint(h);
        return 0;
    case WM_SETTEXT: {
        const LRESULT set = DefWindowProc(h, msg, wParam, lParam);
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        return set;
    }
    default:
        break;
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

} // namespace platform::user
