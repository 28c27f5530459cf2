// Showing, moving and measuring windows; the client area follows the frame.
#include "platform/gdi/surface.h"
#include "platform/user/clipping.h"
#include "platform/user/host.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/surface_pixels.h"
#include "platform/user/window.h"
#include <algorithm>
#include <cstring>

using namespace platform::user;

namespace {

// MoveWindow sets both of these just around its driver calls, and the callbacks that run meanwhile
// read them.
HWND g_movedByProgram = 0; // its frame events are the program's own MoveWindow
bool g_noRedraw = false;   // a MoveWindow without repainting is under way

// Going through short and WORD keeps a negative coordinate within its own half: -1 becomes 0xFFFF
// and does not spill into the other value.
LPARAM PackPoint(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                      static_cast<WORD>(static_cast<short>(y)));
}

// The driver gives a child's frame in its parent's client coordinates, so only a child needs
// converting to the screen.
QRect OuterRect(const Window& w) {
    const QRect r = driver().FrameRect(w.handle);
    if (w.isChild()) return QRect(driver().ToScreen(w.parent, r.topLeft()), r.size());
    return r;
}

// QRect::right() is the last column inside, while RECT wants the one after it: 10 wide from 5 ends
// at 15, where right() would say 14.
RECT ToRECT(const QRect& r) {
    return RECT{static_cast<short>(r.left()), static_cast<short>(r.top()),
                static_cast<short>(r.left() + r.width()), static_cast<short>(r.top() + r.height())};
}

// The surface now holds the client area from `at` on, and the window's contexts draw there.
void PlaceSurface(Window& w, QImage pixels, QPoint at) {
    w.surface = std::move(pixels);
    if (at == w.surfaceAt) return;
    w.surfaceAt = at;
    for (HDC dc : w.windowDCs)
        platform::gdi::SetSurfaceOrigin(dc, at);
}

// The surface follows the client size; what it held stays where it was, and only the part
// that is new starts white, so a resize writes each byte once.
void ResizeSurface(Window& w, QSize size) {
    const QSize old = w.client;
    const QRect held = w.heldRect();
    w.client = size;
    PlaceSurface(w, OwnSurface(w.surface, w.surfaceAt, size), QPoint(0, 0));
    w.lent = false;
    w.update &= w.clientRect();
    if (!w.created || g_noRedraw) return;
    const UINT style = w.cls->wc.style;
    const bool all = ((style & CS_HREDRAW) && size.width() != old.width()) ||
                     ((style & CS_VREDRAW) && size.height() != old.height());
    AddToUpdate(w, all ? QRegion(w.clientRect()) : QRegion(w.clientRect()) - held, true);
}

// A context of an ancestor was made before the window's pixels were among its own, so its
// clip does not keep off them.
bool AncestorHoldsContexts(const Window& w) {
    for (const Window* c = &w; c->isChild();) {
        c = Lookup(c->parent);
        if (!c) return false;
        if (!c->windowDCs.empty()) return true;
    }
    return false;
}

} // namespace

namespace platform::user {

// Points at the window's own image, not a copy, so later drawing and resizing show through it.
const QImage* SurfaceOf(HWND h) {
    Window* w = Lookup(h);
    return w ? &w->surface : nullptr;
}

QPoint SurfaceOrigin(HWND h) {
    Window* w = Lookup(h);
    return w ? w->surfaceAt : QPoint(0, 0);
}

bool LendSurface(HWND h, QImage pixels, QPoint at) {
    Window* w = Lookup(h);
    const QRect lent(at, pixels.size());
    if (!w || lent.isEmpty() || !w->clientRect().contains(lent) ||
        pixels.format() != QImage::Format_RGB32 || AncestorHoldsContexts(*w))
        return false;
    if (w->lent && pixels.constBits() == w->surface.constBits() && lent == w->heldRect())
        return true;
    // Under a sibling above it the pixels are the sibling's.
    for (const QRect& r : UncoveredArea(*w) & lent & w->heldRect()) {
        const std::size_t bytes = 4 * static_cast<std::size_t>(r.width());
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(pixels.scanLine(y - at.y()) + 4 * (r.left() - at.x()),
                        w->surface.constScanLine(y - w->surfaceAt.y()) +
                            4 * (r.left() - w->surfaceAt.x()),
                        bytes);
    }
    PlaceSurface(*w, std::move(pixels), at);
    w->lent = true;
    return true;
}

bool ReclaimSurface(HWND h) {
    Window* w = Lookup(h);
    if (!w || !w->lent) return false;
    const QRect held = w->heldRect();
    PlaceSurface(*w, OwnSurface(w->surface, w->surfaceAt, w->client), QPoint(0, 0));
    w->lent = false;
    // Nothing was kept of what the window did not show: it is painted when it shows.
    if (w->created) AddToUpdate(*w, QRegion(w->clientRect()) - held, true);
    return true;
}

void OnClientLaidOut(HWND h) {
    Window* w = Lookup(h);
    if (!w) return;
    const QSize size = driver().ClientSize(h);
    if (size == w->client) return;
    ResizeSurface(*w, size);
    if (!w->created) return;
    const WPARAM kind = driver().IsMaximized(h) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Deliver(h, WM_SIZE, kind, PackPoint(size.width(), size.height()));
}

// Reports moves that did not come from MoveWindow, which sends this message itself beforehand. The
// position lives in the window's record because the message carries a pointer to it.
void OnFrameChanged(HWND h) {
    Window* w = Lookup(h);
    if (!w || !w->created || h == g_movedByProgram) return;
    const QRect r = driver().FrameRect(h);
    w->windowPos = WINDOWPOS{h, 0, r.x(), r.y(), r.width(), r.height(), 0};
    Deliver(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&w->windowPos));
}

} // namespace platform::user

BOOL ShowWindow(HWND h, int command) {
    Window* w = Lookup(h);
    if (!w) return FALSE;
    if (command != SW_HIDE && !w->isChild()) {
        const QRect screen = driver().WorkArea();
        MINMAXINFO limits{};
        limits.ptMaxSize = limits.ptMaxTrackSize = {static_cast<short>(screen.width()),
                                                    static_cast<short>(screen.height())};
        SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        if (!(w = Lookup(h))) return FALSE;
        driver().SetMinimumSize(h, QSize(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y));
    }
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool show = command != SW_HIDE;
    if (show != static_cast<bool>(wasVisible)) {
        SendMessage(h, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(w = Lookup(h))) return wasVisible;
        if (!show) UncoverInParent(*w);
    }
    if (show)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    driver().ShowFrame(h, command);
    if (!w->isChild()) driver().LayOut(h);
    return wasVisible;
}

BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL repaint) {
    Window* w = Lookup(h);
    if (!w) return FALSE;
    Driver& d = driver();
    const QRect now = d.FrameRect(h);
    const QRect next(x, y, std::max(width, 0), std::max(height, 0));
    if (now == next) return TRUE; // a move that changes nothing repaints nothing
    w->windowPos = WINDOWPOS{h, 0, x, y, next.width(), next.height(), 0};
    SendMessage(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&w->windowPos));
    if (!(w = Lookup(h))) return FALSE;
    const HWND parent = w->parent;
    g_movedByProgram = h;
    g_noRedraw = !repaint;
    d.PlaceFrame(h, next);
    d.LayOut(h);
    g_movedByProgram = 0;
    g_noRedraw = false;
    if (!(w = Lookup(h))) return TRUE;
    if (repaint) {
        AddToUpdate(*w, w->clientRect(), true);
        // What the window uncovered in its parent is the parent's to paint, and the
        // siblings' below it.
        if (Window* p = w->isChild() ? Lookup(parent) : nullptr)
            Uncover(*p, *w, QRegion(now) - QRegion(next));
    }
    if (now.topLeft() != next.topLeft()) SendMessage(h, WM_MOVE, 0, PackPoint(x, y));
    return TRUE;
}

void GetClientRect(HWND h, LPRECT rect) {
    Window* w = Lookup(h);
    if (!rect) return;
    *rect = w ? RECT{0, 0, static_cast<short>(w->client.width()),
                     static_cast<short>(w->client.height())}
              : RECT{0, 0, 0, 0};
}

void GetWindowRect(HWND h, LPRECT rect) {
    Window* w = Lookup(h);
    if (!rect) return;
    *rect = w ? ToRECT(OuterRect(*w)) : RECT{0, 0, 0, 0};
}

// An unknown window leaves the point as it was, so the caller sees unconverted coordinates and no
// error.
void ScreenToClient(HWND h, LPPOINT point) {
    Window* w = Lookup(h);
    if (!w || !point) return;
    const QPoint p = driver().FromScreen(h, QPoint(point->x, point->y));
    *point = POINT{static_cast<short>(p.x()), static_cast<short>(p.y())};
}

void ClientToScreen(HWND h, LPPOINT point) {
    Window* w = Lookup(h);
    if (!w || !point) return;
    const QPoint p = driver().ToScreen(h, QPoint(point->x, point->y));
    *point = POINT{static_cast<short>(p.x()), static_cast<short>(p.y())};
}
