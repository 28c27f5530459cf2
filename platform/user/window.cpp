// CreateWindow, DestroyWindow and the window's own data.
#include "platform/user/window.h"
#include "platform/user/input.h"
#include "platform/user/menus.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/scrollbars.h"
#include "platform/user/timers.h"
#include <algorithm>
#include <cstring>

using namespace platform::user;

namespace {

// A child gets 0 for each value left at CW_USEDEFAULT. For a top-level window x alone decides
// whether the position is chosen here, and width alone the size: a work area of 1600 x 800 at 0,0
// gives 1200 x 600 at 100,50.
QRect PlaceFor(const Window& w, int x, int y, int width, int height) {
    if (w.isChild()) {
        return QRect(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                     width == CW_USEDEFAULT ? 0 : width, height == CW_USEDEFAULT ? 0 : height);
    }
    const QRect screen = driver().WorkArea();
    QRect r(x, y, width, height);
    if (x == CW_USEDEFAULT)
        r.moveTopLeft(screen.topLeft() + QPoint(screen.width() / 16, screen.height() / 16));
    if (width == CW_USEDEFAULT) r.setSize(screen.size() * 3 / 4);
    return r;
}

void SetUpFrame(Window& w, LPCSTR title, const QRect& place) {
    Driver& d = driver();
    const HWND h = w.handle;
    d.CreateFrame(h, w.parent, w.style);
    if (!w.isChild()) d.SetTitle(h, title ? title : "");
    if (w.cls->wc.hCursor) d.SetClassCursor(h, w.cls->wc.hCursor);
    if (w.cls->wc.hIcon) d.SetIcon(h, w.cls->wc.hIcon);
    // Placed before its parts come, so that the client is laid out at its own size alone.
    d.PlaceFrame(h, place);
    if (!w.isChild() && w.cls->menu) AttachClassMenu(w);
    for (int bar : {SB_HORZ, SB_VERT})
        SyncScrollBar(w, bar);
    d.LayOut(h);
    // Set after LayOut, because clientRect() uses the client size of that moment.
    w.update = QRegion(w.clientRect());
    w.erasePending = true;
}

// Parents hear WM_DESTROY before their children. The flag is set ahead of the message, so that a
// DestroyWindow call from the handler returns at once instead of starting over.
void SendDestroy(HWND h) {
    Window* w = Lookup(h);
    if (!w) return;
    w->destroying = true;
    SendMessage(h, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(h))
        SendDestroy(child);
}

void ForgetWindow(HWND h);

// Works from the leaves up, so that a parent's record outlives those of its children.
void SendNcDestroy(HWND h) {
    for (HWND child : ChildrenOf(h))
        SendNcDestroy(child);
    if (Lookup(h)) SendMessage(h, WM_NCDESTROY, 0, 0);
    ForgetWindow(h);
}

void ForgetWindow(HWND h) {
    Window* w = Lookup(h);
    if (!w) return;
    ForgetInputState(h);
    KillTimersOf(h);
    DropMessagesFor(h);
    ReleaseWindowDCs(*w);
    w->surface = QImage(); // it may be the frame's pixels, which go with it
    driver().DestroyFrame(h);
    // Comes last, because the steps above still use the record through w.
    RemoveWindow(h);
}

} // namespace

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    const WindowClass* cls = FindClass(className);
    if (!cls) return 0;
    // A child needs a live parent; a top-level window may have no owner, but one that is given
    // must be live.
    if ((style & WS_CHILD) ? !Lookup(parent) : (parent && !Lookup(parent))) return 0;
    Window* w = AddWindow();
    if (!w) return 0;
    const HWND h = w->handle;
    w->cls = cls;
    w->parent = parent;
    // WS_VISIBLE is held back until ShowWindow at the end; the CREATESTRUCT still carries the
    // style as it was asked for.
    w->style = style & ~WS_VISIBLE;
    w->id = (style & WS_CHILD) ? menu : 0;
    w->extra.assign(static_cast<std::size_t>(cls->wc.cbWndExtra), 0);
    if (title) w->text = title;
    for (int bar : {SB_HORZ, SB_VERT})
        w->bars[bar].shown = (style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
    const QRect place = PlaceFor(*w, x, y, width, height);
    SetUpFrame(*w, title, place);

    CREATESTRUCT cs{param,     instance,       menu,
                    parent,    place.height(), place.width(),
                    place.y(), place.x(),      static_cast<LONG>(style),
                    title,     className,      0};
    const LPARAM record = reinterpret_cast<LPARAM>(&cs);
    // A refusal here skips WM_DESTROY and sends WM_NCDESTROY alone, while a -1 from WM_CREATE goes
    // through the whole of DestroyWindow.
    if (!SendMessage(h, WM_NCCREATE, 0, record)) {
        SendNcDestroy(h);
        return 0;
    }
    // QRect::right() is left + width - 1, and a RECT's right edge is exclusive: left 10 and width
    // 100 give 109, and so 110 here.
    RECT frameRect{static_cast<short>(place.left()), static_cast<short>(place.top()),
                   static_cast<short>(place.right() + 1), static_cast<short>(place.bottom() + 1)};
    SendMessage(h, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&frameRect));
    if (SendMessage(h, WM_CREATE, 0, record) == -1) {
        DestroyWindow(h);
        return 0;
    }
    // The handlers may have destroyed the window and left the old pointer dangling, so the handle
    // is looked up again.
    w = Lookup(h);
    if (!w) return 0;
    w->created = true;
    SendMessage(
        h, WM_SIZE, driver().IsMaximized(h) ? SIZE_MAXIMIZED : SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(w->client.width()), static_cast<WORD>(w->client.height())));
    SendMessage(h, WM_MOVE, 0,
                MAKELPARAM(static_cast<WORD>(place.x()), static_cast<WORD>(place.y())));
    if (style & WS_VISIBLE) ShowWindow(h, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return Lookup(h) ? h : 0;
}

BOOL DestroyWindow(HWND h) {
    Window* w = Lookup(h);
    if (!w || w->destroying) return w ? TRUE : FALSE;
    for (HWND owned : OwnedBy(h))
        DestroyWindow(owned);
    // The handlers of the owned windows may have destroyed this one as well.
    if (Window* again = Lookup(h)) {
        UncoverInParent(*again);
        driver().ShowFrame(h, SW_HIDE);
    }
    // Two separate passes: the tree hears WM_DESTROY while its records still stand, and then
    // WM_NCDESTROY goes round as they are removed.
    SendDestroy(h);
    SendNcDestroy(h);
    return TRUE;
}

BOOL IsWindow(HWND h) {
    return Lookup(h) ? TRUE : FALSE;
}

HWND GetParent(HWND h) {
    Window* w = Lookup(h);
    return w ? w->parent : 0;
}

LONG GetWindowLong(HWND h, int index) {
    Window* w = Lookup(h);
    // All four bytes must lie within the extra bytes: with 8 of them, indices 0 to 4 are accepted.
    if (!w || index < 0 || static_cast<std::size_t>(index) + 4 > w->extra.size()) return 0;
    LONG value;
    std::memcpy(&value, w->extra.data() + index, 4);
    return value;
}

LONG SetWindowLong(HWND h, int index, LONG value) {
    Window* w = Lookup(h);
    if (!w || index < 0 || static_cast<std::size_t>(index) + 4 > w->extra.size()) return 0;
    LONG old;
    std::memcpy(&old, w->extra.data() + index, 4);
    std::memcpy(w->extra.data() + index, &value, 4);
    return old;
}

void SetWindowText(HWND h, LPCSTR text) {
    SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int GetWindowText(HWND h, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    return static_cast<int>(SendMessage(h, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                        reinterpret_cast<LPARAM>(buffer)));
}
