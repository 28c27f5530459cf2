// The system class "STATIC": a line of text, or a black frame that leaves its
// inside to the parent, so that the parent's drawing shows through it. The
// class has no background brush.
#include "platform/user/static_class.h"
#include "platform/user/clipping.h"
#include "platform/user/dialog.h"
#include "platform/user/system_colours.h"
#include "platform/user/window.h"
#include <initializer_list>
#include <map>

namespace platform::user {
namespace {

constexpr DWORD kTypeMask = 0x001F;

// The font WM_SETFONT gave each static; the system font for none.
std::map<HWND, HFONT>& fonts() {
    static std::map<HWND, HFONT> all;
    return all;
}

bool IsFrame(const Window& w) {
    return (w.style & kTypeMask) == SS_BLACKFRAME;
}

// Fills the rectangles with a system colour.
void Fill(HDC dc, int colour, std::initializer_list<RECT> parts) {
    const HBRUSH brush = CreateSolidBrush(SystemColour(colour));
    const HGDIOBJ old = SelectObject(dc, brush);
    for (const RECT& r : parts)
        PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(brush);
}

void PaintFrame(HDC dc, const RECT& c) {
    const short right = c.right, bottom = c.bottom;
    Fill(dc, COLOR_WINDOWFRAME,
         {{0, 0, right, 1},
          {0, static_cast<short>(bottom - 1), right, bottom},
          {0, 0, 1, bottom},
          {static_cast<short>(right - 1), 0, right, bottom}});
}

// The class has no background brush: a text static lays down its parent's
// WM_CTLCOLOR brush, or the window colour, behind its text itself, and one without text draws
// nothing, so that what lies under it stays.
void PaintText(HDC dc, const Window& w, RECT client) {
    if (w.text.empty()) return;
    // The parent may give a brush of its own, as a dialog gives its face.
    const HBRUSH own = w.parent ? static_cast<HBRUSH>(SendMessage(
                                      w.parent, WM_CTLCOLOR, dc,
                                      MAKELPARAM(static_cast<WORD>(w.handle), CTLCOLOR_STATIC)))
                                : 0;
    if (own) {
        const HGDIOBJ old = SelectObject(dc, own);
        PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
        SelectObject(dc, old);
    } else {
        Fill(dc, COLOR_WINDOW, {client});
    }
    const auto font = fonts().find(w.handle);
    const HGDIOBJ oldFont = font != fonts().end() ? SelectObject(dc, font->second) : 0;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, SystemColour(COLOR_WINDOWTEXT));
    const UINT align = (w.style & kTypeMask) == SS_CENTER ? DT_CENTER : DT_LEFT;
    DrawText(dc, w.text.c_str(), -1, &client, align);
    if (oldFont) SelectObject(dc, oldFont);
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
        if (IsFrame(*w)) ShowEdgeOnly(*Lookup(h));
        return 0;
    case WM_PAINT:
        Paint(h);
        return 0;
    case WM_SETFONT:
        fonts()[h] = wParam;
        if (lParam) InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_GETFONT: {
        const auto font = fonts().find(h);
        return font == fonts().end() ? 0 : font->second;
    }
    case WM_NCDESTROY:
        fonts().erase(h);
        break;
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
