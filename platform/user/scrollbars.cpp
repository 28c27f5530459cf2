// The scroll bars of WS_HSCROLL and WS_VSCROLL windows. The state is ours;
// the driver's bar shows it and reports what the user does. A call that
// changes nothing touches nothing.
#include "platform/user/scrollbars.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/host.h"
#include "platform/user/queue.h"
#include <algorithm>

using namespace platform::user;

namespace {

int Clamp(const ScrollState& s, int pos) {
    return std::clamp(pos, std::min(s.min, s.max), std::max(s.min, s.max));
}

// SB_HORZ, SB_VERT or both of a window that has the bar; nothing for SB_CTL
// (controls are windows of their own).
template <class F> void ForBars(HWND h, int which, F f) {
    Window* w = Lookup(h);
    if (!w) return;
    for (int bar : {SB_HORZ, SB_VERT})
        if ((which == bar || which == SB_BOTH) && w->hasBar(bar)) f(*w, bar);
}

} // namespace

namespace platform::user {

void SyncScrollBar(Window& w, int bar) {
    if (w.hasBar(bar)) driver().SetScrollBar(w.handle, bar, w.bars[bar]);
}

void OnScroll(HWND h, int bar, WPARAM code, int pos) {
    // A scroll-bar control tells its parent, naming itself.
    const Window* w = Lookup(h);
    if (bar == SB_CTL && w)
        PostInput(w->parent, WM_HSCROLL, code,
                  MAKELPARAM(static_cast<WORD>(static_cast<short>(pos)), h));
    else
        PostInput(h, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, code,
                  MAKELPARAM(static_cast<WORD>(static_cast<short>(pos)), 0));
}

} // namespace platform::user

void SetScrollRange(HWND h, int which, int low, int high, BOOL) {
    if (int* min, *max, *pos; which == SB_CTL && ControlScrollState(h, min, max, pos)) {
        *min = low, *max = high;
        *pos = std::clamp(*pos, std::min(low, high), std::max(low, high));
        driver().SetControlRange(h, *min, *max, *pos);
        return;
    }
    ForBars(h, which, [low, high](Window& w, int bar) {
        ScrollState& s = w.bars[bar];
        if (s.min == low && s.max == high) return;
        s.min = low;
        s.max = high;
        s.pos = Clamp(s, s.pos);
        SyncScrollBar(w, bar);
    });
}

int SetScrollPos(HWND h, int which, int pos, BOOL) {
    int old = 0;
    if (int* min, *max, *at; which == SB_CTL && ControlScrollState(h, min, max, at)) {
        old = *at;
        *at = std::clamp(pos, std::min(*min, *max), std::max(*min, *max));
        driver().SetControlRange(h, *min, *max, *at);
        return old;
    }
    if (which != SB_HORZ && which != SB_VERT) return 0;
    ForBars(h, which, [&old, pos](Window& w, int bar) {
        ScrollState& s = w.bars[bar];
        old = s.pos;
        s.pos = Clamp(s, pos);
        if (s.pos != old) SyncScrollBar(w, bar);
    });
    return old;
}

int GetScrollPos(HWND h, int which) {
    int pos = 0;
    if (int* min, *max, *at; which == SB_CTL && ControlScrollState(h, min, max, at)) return *at;
    if (which != SB_HORZ && which != SB_VERT) return 0;
    ForBars(h, which, [&pos](Window& w, int bar) { pos = w.bars[bar].pos; });
    return pos;
}

void ShowScrollBar(HWND h, int which, BOOL show) {
    HWND changed = 0;
    ForBars(h, which, [&changed, show](Window& w, int bar) {
        ScrollState& s = w.bars[bar];
        if (s.shown == static_cast<bool>(show)) return;
        s.shown = show;
        SyncScrollBar(w, bar);
        changed = w.handle;
    });
    // The client area grows or shrinks with the bar.
    if (Lookup(changed)) driver().LayOut(changed);
}
