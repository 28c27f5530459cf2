// Input from the driver as posted messages; capture, focus and activation.
#include "platform/user/input.h"
#include "platform/user/cursors.h"
#include "platform/user/host.h"
#include "platform/user/queue.h"
#include "platform/user/static_class.h"
#include "platform/user/window.h"
#include <cstdlib>
#include <map>

using namespace platform::user;

namespace {

HWND g_capture = 0;
HWND g_focus = 0;
HWND g_active = 0;

LPARAM PackPoint(QPoint p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())),
                      static_cast<WORD>(static_cast<short>(p.y())));
}

// The window that last had the focus in each top-level window, which gets it
// back when its window is activated again.
std::map<HWND, HWND> g_lastFocus;

// "STATIC" windows let the mouse through to the window below them, as the
// system's static controls do.
bool TakesMouse(const Window& w) {
    return (w.style & WS_VISIBLE) && !(w.cls && w.cls->wc.lpfnWndProc == StaticProc);
}

// The deepest shown child of `h` whose rectangle holds the point, the last
// made first, as it lies on top; `h` itself when none does.
HWND ChildAt(HWND h, QPoint screen) {
    const std::vector<HWND> children = ChildrenOf(h);
    const QPoint inParent = driver().FromScreen(h, screen);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Window* child = Lookup(*it);
        if (child && TakesMouse(*child) && driver().FrameRect(*it).contains(inParent))
            return ChildAt(*it, screen);
    }
    return h;
}

// Without capture a mouse message goes to the window under the pointer,
// children first, as the system does, not to the window the window system
// keeps grabbed while a button is down.
HWND WindowAt(HWND from, QPoint screen) {
    const HWND top = TopLevelOf(from);
    if (!ClientContains(top, screen)) return driver().WindowAt(screen);
    // A child's frame and scroll bars are not its client area: nothing is
    // sent for them.
    const HWND at = ChildAt(top, screen);
    return ClientContains(at, screen) ? at : 0;
}

// The window under the point, or the nearest window above it, whose bar
// `bar` is shown.
HWND ScrolledAt(HWND from, QPoint screen, int bar) {
    for (const Window* w = Lookup(WindowAt(from, screen)); w; w = Lookup(w->parent))
        if (w->hasBar(bar) && w->bars[bar].shown) return w->handle;
    return 0;
}

// A notch of the wheel, and what it has turned short of a whole one, per bar.
constexpr int kNotch = 120;
int g_wheelRest[2] = {0, 0};

// Whole notches on a bar become its line steps, as if its arrow were
// clicked once each.
void WheelSteps(HWND from, QPoint screen, int bar, int turn) {
    if (!turn) return;
    const HWND h = ScrolledAt(from, screen, bar);
    if (!h) return;
    int& rest = g_wheelRest[bar];
    rest += turn;
    const int notches = rest / kNotch;
    rest -= notches * kNotch;
    if (!notches) return;
    const UINT msg = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    for (int i = 0; i < std::abs(notches); ++i)
        PostInput(h, msg, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    PostInput(h, msg, SB_ENDSCROLL, 0);
}

void ChangeFocus(HWND to) {
    const HWND from = g_focus;
    if (from == to) return;
    g_focus = to;
    if (to) g_lastFocus[TopLevelOf(to)] = to;
    if (from) Deliver(from, WM_KILLFOCUS, to, 0);
    if (to) Deliver(to, WM_SETFOCUS, from, 0);
}

} // namespace

namespace platform::user {

HWND TopLevelOf(HWND h) {
    Window* w = Lookup(h);
    while (w && w->isChild())
        w = Lookup(w->parent);
    return w ? w->handle : 0;
}

bool ClientContains(HWND h, QPoint screen) {
    const Window* w = Lookup(h);
    return w && w->clientRect().contains(driver().FromScreen(h, screen));
}

HWND FrameUnder(HWND from, QPoint screen) {
    const HWND top = TopLevelOf(from);
    return ClientContains(top, screen) ? ChildAt(top, screen) : top;
}

void OnMouse(HWND from, UINT msg, WPARAM keys, QPoint screen) {
    const HWND target = g_capture ? g_capture : WindowAt(from, screen);
    if (!Lookup(target)) return;
    if (!g_capture && msg == WM_MOUSEMOVE) ShowClassCursor();
    PostInput(target, msg, keys, PackPoint(driver().FromScreen(target, screen)));
}

void OnKey(HWND from, const KeyStroke& key) {
    const HWND target = g_focus && TopLevelOf(g_focus) == TopLevelOf(from) ? g_focus : from;
    const unsigned ch = key.down ? key.character : 0;
    LPARAM lParam = 1 | (static_cast<LPARAM>(ch) << 16);
    if (key.alt) lParam |= 1L << 29;
    if (key.repeat) lParam |= 1L << 30;
    if (!key.down) lParam |= 3L << 30;
    const UINT msg =
        key.alt ? (key.down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (key.down ? WM_KEYDOWN : WM_KEYUP);
    PostInput(target, msg, key.virtualKey, lParam);
}

void OnWheel(HWND from, QPoint turn, WPARAM keys, QPoint screen) {
    // A drag keeps the view it started in, as the bars cannot be reached
    // while the mouse is captured either.
    if (g_capture) return;
    // With Shift the wheel turns across.
    const bool across = keys & MK_SHIFT;
    WheelSteps(from, screen, SB_VERT, across ? 0 : turn.y());
    WheelSteps(from, screen, SB_HORZ, turn.x() + (across ? turn.y() : 0));
}

void OnNonClientPress(HWND h, UINT msg, WPARAM hitTest, QPoint screen) {
    PostInput(h, msg, hitTest, PackPoint(screen));
}

void OnActivated(HWND h) {
    g_active = h;
    if (!g_focus || TopLevelOf(g_focus) != h) {
        const auto last = g_lastFocus.find(h);
        const bool within = last != g_lastFocus.end() && TopLevelOf(last->second) == h;
        ChangeFocus(within ? last->second : h);
    }
    // Keys go to the focus window, not to the frame around it.
    if (g_focus) driver().Focus(g_focus);
}

void OnCloseRequested(HWND h) {
    Deliver(h, WM_CLOSE, 0, 0);
}

void ForgetInputState(HWND h) {
    g_lastFocus.erase(h);
    if (g_capture == h) ReleaseCapture();
    if (g_focus == h) g_focus = 0;
    if (g_active == h) g_active = 0;
}

} // namespace platform::user

HWND SetCapture(HWND h) {
    const HWND old = g_capture;
    if (!Lookup(h)) return old;
    if (Lookup(old)) driver().Release(old);
    g_capture = h;
    driver().Capture(h);
    return old;
}

void ReleaseCapture() {
    if (Lookup(g_capture)) driver().Release(g_capture);
    g_capture = 0;
}

HWND GetCapture() {
    return g_capture;
}

HWND SetFocus(HWND h) {
    const HWND old = g_focus;
    if (h && !Lookup(h)) return 0;
    // Recorded first: the widget's own focus-in, reported while the driver
    // moves the keyboard, must find the new focus already in place. A
    // WM_SETFOCUS handler may have sent the focus on meanwhile.
    ChangeFocus(h);
    if (h && g_focus == h) driver().Focus(h);
    return old;
}

HWND GetFocus() {
    return g_focus;
}

HWND SetActiveWindow(HWND h) {
    const HWND old = g_active;
    const HWND top = TopLevelOf(h);
    if (!top) return 0;
    driver().Activate(top);
    OnActivated(top);
    return old;
}

HWND GetActiveWindow() {
    return g_active;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const WPARAM ch = static_cast<WPARAM>((msg->lParam >> 16) & 0xFF);
    if (!ch) return FALSE;
    PostNext(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, msg->lParam);
    return TRUE;
}
