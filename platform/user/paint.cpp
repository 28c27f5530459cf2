// Update regions, BeginPaint/EndPaint and window contexts. Every context
// draws into the window's surface and gathers what it touched into one region,
// asked of the driver once rather than at each call. A paint's drawing is
// asked for at EndPaint and reaches the screen when the driver next runs its
// events; what GetDC contexts draw reaches it while
// the program keeps the thread (the progress bar during a long paint), at a
// release at most once a display frame, and always at the end of the paint or
// loop turn that drew it.
#include "platform/user/paint.h"
#include "platform/gdi/surface.h"
#include "platform/user/answers.h"
#include "platform/user/clipping.h"
#include "platform/user/window.h"
#include <algorithm>
#include <utility>

using namespace platform::user;

namespace {

QRect ToQRect(const RECT& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// About one frame of a 60 Hz display.
constexpr DWORD kFrameMs = 16;

struct Shown {
    bool pending = false; // some window holds GetDC drawing not yet on the screen
    bool once = false;
    DWORD last = 0; // when GetDC drawing was last put on the screen at once
};

constinit Shown g_shown;

Shown& shown() {
    return g_shown;
}

// A context of the window over its surface, kept with the window's until released.
HDC SurfaceDC(Window& w, const QRegion& clip, platform::gdi::DrawnFn drawn) {
    const HDC dc = platform::gdi::CreateSurfaceDC(&w.surface, clip, std::move(drawn));
    if (!dc) return 0;
    platform::gdi::SetSurfaceOrigin(dc, w.surfaceAt);
    w.windowDCs.push_back(dc);
    return dc;
}

RECT ToRECT(const QRect& r) {
    if (r.isEmpty()) return RECT{0, 0, 0, 0};
    return RECT{static_cast<short>(r.left()), static_cast<short>(r.top()),
                static_cast<short>(r.left() + r.width()), static_cast<short>(r.top() + r.height())};
}

} // namespace

namespace platform::user {

void AddToUpdate(Window& w, const QRegion& region, bool erase) {
    const QRegion inside = region & w.clientRect();
    if (inside.isEmpty()) return;
    w.update += inside;
    if (erase) w.erasePending = true;
}

void UncoverInParent(const Window& child) {
    if (!child.isChild() || !IsShown(child)) return;
    Window* parent = Lookup(child.parent);
    if (parent && !parent->destroying) Uncover(*parent, child, driver().FrameRect(child.handle));
}

void ReleaseWindowDCs(Window& w) {
    for (HDC dc : w.windowDCs)
        platform::gdi::DeleteSurfaceDC(dc);
    w.windowDCs.clear();
}

void ShowAllDrawn(bool now) {
    Shown& s = shown();
    if (!s.pending) return;
    s.pending = false;
    for (HWND h : AllWindows()) {
        Window* w = Lookup(h);
        if (w->unshown.isEmpty()) continue;
        driver().Present(h, w->unshown, now);
        w->unshown = QRegion();
    }
    if (!now) return;
    s.once = true;
    s.last = driver().Time();
}

} // namespace platform::user

void InvalidateRect(HWND h, const RECT* rect, BOOL erase) {
    Window* w = Lookup(h);
    if (!w) return;
    AddToUpdate(*w, rect ? QRegion(ToQRect(*rect)) : QRegion(w->clientRect()), erase);
}

void InvalidateRgn(HWND h, HRGN region, BOOL erase) {
    Window* w = Lookup(h);
    if (!w) return;
    AddToUpdate(*w, region ? platform::gdi::RegionOf(region) : QRegion(w->clientRect()), erase);
}

void ValidateRect(HWND h, const RECT* rect) {
    Window* w = Lookup(h);
    if (!w) return;
    if (rect)
        w->update -= ToQRect(*rect);
    else
        w->update = QRegion();
}

void UpdateWindow(HWND h) {
    Window* w = Lookup(h);
    if (w && !w->update.isEmpty() && IsShown(*w)) SendMessage(h, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND h, LPPAINTSTRUCT ps) {
    Window* w = Lookup(h);
    if (!w || !ps) return 0;
    const QRegion clip = w->update & w->clientRect();
    const bool erase = w->erasePending;
    w->update = QRegion();
    w->erasePending = false;
    HDC dc = SurfaceDC(*w, clip & DrawableArea(*w), [h](const QRect& drawn) {
        if (Window* drawnOn = Lookup(h)) drawnOn->painted += drawn;
    });
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    ps->rcPaint = ToRECT(clip.boundingRect());
    // fErase tells the procedure that the background is still to be erased.
    ps->fErase = erase && dc && !SendMessage(h, WM_ERASEBKGND, dc, 0) ? TRUE : FALSE;
    return dc;
}

void EndPaint(HWND h, const PAINTSTRUCT* ps) {
    if (ps) ReleaseDC(h, ps->hdc);
    if (Window* w = Lookup(h); w && !w->painted.isEmpty())
        driver().Present(h, std::exchange(w->painted, QRegion()), false);
    ShowAllDrawn(true);
}

HDC GetDC(HWND h) {
    if (!h) return platform::gdi::CreateScreenDC();
    Window* w = Lookup(h);
    if (!w) return 0;
    HDC dc = SurfaceDC(*w, DrawableArea(*w), [h](const QRect& drawn) {
        if (Window* drawnOn = Lookup(h)) {
            drawnOn->unshown += drawn;
            shown().pending = true;
        }
    });
    return dc;
}

int ReleaseDC(HWND h, HDC dc) {
    if (!h) return DeleteDC(dc) ? 1 : 0;
    Window* w = Lookup(h);
    if (!w) return 0;
    auto it = std::find(w->windowDCs.begin(), w->windowDCs.end(), dc);
    if (it == w->windowDCs.end()) return 0;
    w->windowDCs.erase(it);
    platform::gdi::DeleteSurfaceDC(dc);
    // One repaint for all the calls in between, and no more than the screen
    // can show.
    const Shown& s = shown();
    if (!s.once || driver().Time() - s.last >= kFrameMs) ShowAllDrawn(true);
    if (SeamWatcher* watcher = Watcher()) watcher->ContextReleased(h);
    return 1;
}
