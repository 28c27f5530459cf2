// Update regions, BeginPaint/EndPaint and window contexts. Every context
// draws into the window's surface; what it draws reaches the screen when the
// context is released for GetDC, and when the paint's drawing is done for
// BeginPaint.
#include "platform/user/paint.h"
#include "platform/gdi/surface.h"
#include "platform/user/window.h"
#include <algorithm>

using namespace platform::user;

namespace {

QRect ClientRect(const Window& w) {
    return QRect(QPoint(0, 0), w.surface.size());
}

QRect ToQRect(const RECT& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

RECT ToRECT(const QRect& r) {
    if (r.isEmpty()) return RECT{0, 0, 0, 0};
    return RECT{static_cast<short>(r.left()), static_cast<short>(r.top()),
                static_cast<short>(r.left() + r.width()), static_cast<short>(r.top() + r.height())};
}

} // namespace

namespace platform::user {

void AddToUpdate(Window& w, const QRegion& region, bool erase) {
    const QRegion inside = region & ClientRect(w);
    if (inside.isEmpty()) return;
    w.update += inside;
    if (erase) w.erasePending = true;
}

void UncoverInParent(const Window& child) {
    if (!child.isChild() || !IsShown(child)) return;
    Window* parent = Lookup(child.parent);
    if (parent && !parent->destroying) AddToUpdate(*parent, driver().FrameRect(child.handle), true);
}

void ReleaseWindowDCs(Window& w) {
    for (HDC dc : w.windowDCs)
        platform::gdi::DeleteSurfaceDC(dc);
    w.windowDCs.clear();
}

void ShowDrawnNow(Window& w) {
    if (w.unshown.isEmpty()) return;
    driver().Present(w.handle, w.unshown, true);
    w.unshown = QRegion();
}

void ShowDrawnLater(Window& w) {
    if (w.unshown.isEmpty()) return;
    driver().Present(w.handle, w.unshown, false);
    w.unshown = QRegion();
}

} // namespace platform::user

void InvalidateRect(HWND h, const RECT* rect, BOOL erase) {
    Window* w = Lookup(h);
    if (!w) return;
    AddToUpdate(*w, rect ? QRegion(ToQRect(*rect)) : QRegion(ClientRect(*w)), erase);
}

void InvalidateRgn(HWND h, HRGN region, BOOL erase) {
    Window* w = Lookup(h);
    if (!w) return;
    AddToUpdate(*w, region ? platform::gdi::RegionOf(region) : QRegion(ClientRect(*w)), erase);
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
    const QRegion clip = w->update & ClientRect(*w);
    const bool erase = w->erasePending;
    w->update = QRegion();
    w->erasePending = false;
    HDC dc = platform::gdi::CreateSurfaceDC(
        &w->surface, clip, [h](const QRect& drawn) { driver().Present(h, drawn); });
    if (dc) w->windowDCs.push_back(dc);
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    ps->rcPaint = ToRECT(clip.boundingRect());
    // fErase tells the procedure that the background is still to be erased.
    ps->fErase = erase && dc && !SendMessage(h, WM_ERASEBKGND, dc, 0) ? TRUE : FALSE;
    return dc;
}

void EndPaint(HWND h, const PAINTSTRUCT* ps) {
    if (ps) ReleaseDC(h, ps->hdc);
}

HDC GetDC(HWND h) {
    if (!h) return platform::gdi::CreateScreenDC();
    Window* w = Lookup(h);
    if (!w) return 0;
    // Drawing outside a paint shows once its context is released, also while
    // the program keeps the thread (the progress bar moves during a long
    // paint elsewhere); one repaint for all the calls in between.
    HDC dc = platform::gdi::CreateSurfaceDC(&w->surface, QRegion(ClientRect(*w)),
                                            [h](const QRect& drawn) {
                                                if (Window* drawnOn = Lookup(h))
                                                    drawnOn->unshown += drawn;
                                            });
    if (dc) w->windowDCs.push_back(dc);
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
    ShowDrawnNow(*w);
    return 1;
}
