#include "platform/user/clipping.h"
#include "platform/user/paint.h"

namespace platform::user {
namespace {

// Where the child's client area starts in its parent's client area.
QPoint OriginInParent(const Window& child) {
    const Driver& d = driver();
    return d.FromScreen(child.parent, d.ToScreen(child.handle, QPoint(0, 0)));
}

// The one-pixel edge of a frame, in the coordinates the frame is given in.
QRegion EdgeOf(const QRect& frame) {
    return QRegion(frame) - frame.adjusted(1, 1, -1, -1);
}

// The frames of the shown siblings above the child, its parent's client coordinates: later
// siblings lie above earlier ones.
QRegion SiblingsAbove(const Window& child) {
    QRegion above;
    bool past = false;
    for (HWND h : ChildrenOf(child.parent)) {
        if (h == child.handle) {
            past = true;
            continue;
        }
        const Window* sibling = Lookup(h);
        if (!past || !sibling || !(sibling->style & WS_VISIBLE)) continue;
        const QRect frame = driver().FrameRect(h);
        above += sibling->edgeOnly ? EdgeOf(frame) : frame;
    }
    return above;
}

} // namespace

QRegion UncoveredArea(const Window& w) {
    const QRect client = w.clientRect();
    const Window* parent = w.isChild() ? Lookup(w.parent) : nullptr;
    if (!parent) return client;
    const QRegion above = SiblingsAbove(w);
    const QRegion inParent = UncoveredArea(*parent);
    // Most windows lie bare in a bare parent: that asks the window system for no places.
    if (above.isEmpty() && inParent == QRegion(parent->clientRect())) return client;
    return QRegion(client) & (inParent - above).translated(-OriginInParent(w));
}

// A surface of its own holds all of its client area; a lent one keeps to what is its own in
// the shared pixels. The edge of a shown child that shows its edge alone is the child's: it
// would draw over whatever lands there, and the put of the shared pixels carries it as is.
QRegion DrawableArea(const Window& w) {
    QRegion area(w.clientRect());
    if (!w.lent) return area;
    area = UncoveredArea(w);
    for (HWND h : ChildrenOf(w.handle)) {
        const Window* c = Lookup(h);
        if (c && c->lent) area -= c->clientRect().translated(OriginInParent(*c));
        if (c && c->edgeOnly && (c->style & WS_VISIBLE)) area -= EdgeOf(driver().FrameRect(h));
    }
    return area;
}

void ShowEdgeOnly(Window& w) {
    w.edgeOnly = true;
    driver().ShowEdgeOnly(w.handle);
}

void Uncover(Window& parent, const Window& child, const QRegion& area) {
    AddToUpdate(parent, area, true);
    for (HWND h : ChildrenOf(child.parent)) {
        if (h == child.handle) return;
        if (Window* sibling = Lookup(h); sibling && (sibling->style & WS_VISIBLE))
            AddToUpdate(*sibling, area.translated(-OriginInParent(*sibling)), true);
    }
}

} // namespace platform::user
