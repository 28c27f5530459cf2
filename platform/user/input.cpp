// Qt input as posted messages; capture, focus and activation.
#include "platform/user/input.h"
#include "platform/qt/key_table.h"
#include "platform/qt/mouse_table.h"
#include "platform/qt/window_frame.h"
#include "platform/user/cursors.h"
#include "platform/user/host.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <map>

using namespace platform::user;
using platform::qt::ClientWidget;
using platform::qt::FrameOf;

namespace {

HWND g_capture = 0;
HWND g_focus = 0;
HWND g_active = 0;

LPARAM PackPoint(QPoint p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())),
                      static_cast<WORD>(static_cast<short>(p.y())));
}

ClientWidget* ClientOf(HWND h) {
    auto* frame = FrameOf(h);
    return frame ? frame->client() : nullptr;
}

// Without capture a mouse message goes to the window under the pointer, as
// the system does, not to the widget Qt keeps grabbed while a button is down.
HWND WindowAt(HWND from, QPoint global) {
    ClientWidget* own = ClientOf(from);
    if (own && own->rect().contains(own->mapFromGlobal(global))) return from;
    auto* under = dynamic_cast<ClientWidget*>(QApplication::widgetAt(global));
    return under ? under->hwnd() : 0;
}

HWND TopLevelOf(HWND h) {
    Window* w = Lookup(h);
    while (w && w->isChild())
        w = Lookup(w->parent);
    return w ? w->handle : 0;
}

// The window that last had the focus in each top-level window, which gets it
// back when its window is activated again.
std::map<HWND, HWND> g_lastFocus;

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

void OnMouse(HWND from, const QMouseEvent& e) {
    const UINT msg = qt::MouseMessage(e.type(), e.button());
    if (!msg) return;
    const QPoint global = e.globalPosition().toPoint();
    const HWND target = g_capture ? g_capture : WindowAt(from, global);
    ClientWidget* client = ClientOf(target);
    if (!client) return;
    if (!g_capture && msg == WM_MOUSEMOVE) ShowClassCursor();
    PostInput(target, msg, qt::MouseKeyFlags(e.buttons(), e.modifiers()),
              PackPoint(client->mapFromGlobal(global)));
}

void OnKey(HWND from, const QKeyEvent& e, bool down) {
    const WORD vk = qt::VirtualKey(e.key());
    // A held key repeats as key-downs alone; Qt's releases between them are not real.
    if (!vk || (!down && e.isAutoRepeat())) return;
    const HWND target = g_focus && TopLevelOf(g_focus) == TopLevelOf(from) ? g_focus : from;
    const bool alt = (e.modifiers() & Qt::AltModifier) || vk == qt::VK_MENU || vk == qt::VK_F10;
    const QString text = e.text();
    const unsigned ch =
        down && text.size() == 1 && text[0].unicode() < 0x100 ? text[0].unicode() : 0;
    LPARAM lParam = 1 | (static_cast<LPARAM>(ch) << 16);
    if (alt) lParam |= 1L << 29;
    if (e.isAutoRepeat()) lParam |= 1L << 30;
    if (!down) lParam |= 3L << 30;
    const UINT msg = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    PostInput(target, msg, vk, lParam);
}

void OnNonClientPress(HWND h, WPARAM hitTest, const QMouseEvent& e) {
    const UINT msg = e.button() == Qt::LeftButton    ? WM_NCLBUTTONDOWN
                     : e.button() == Qt::RightButton ? WM_NCRBUTTONDOWN
                                                     : 0;
    if (msg) PostInput(h, msg, hitTest, PackPoint(e.globalPosition().toPoint()));
}

void OnActivated(HWND h) {
    g_active = h;
    if (!g_focus || TopLevelOf(g_focus) != h) {
        const auto last = g_lastFocus.find(h);
        const bool within = last != g_lastFocus.end() && TopLevelOf(last->second) == h;
        ChangeFocus(within ? last->second : h);
    }
    // Keys go to the focus window's widget, not to the frame around it.
    if (ClientWidget* client = ClientOf(g_focus); client && !client->hasFocus())
        client->setFocus(Qt::ActiveWindowFocusReason);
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
    ClientWidget* client = ClientOf(h);
    if (!client) return old;
    if (ClientWidget* previous = ClientOf(old)) previous->releaseMouse();
    g_capture = h;
    if (client->isVisible()) client->grabMouse();
    return old;
}

void ReleaseCapture() {
    if (ClientWidget* client = ClientOf(g_capture)) client->releaseMouse();
    g_capture = 0;
}

HWND GetCapture() {
    return g_capture;
}

HWND SetFocus(HWND h) {
    const HWND old = g_focus;
    if (h && !Lookup(h)) return 0;
    if (ClientWidget* client = ClientOf(h)) client->setFocus(Qt::OtherFocusReason);
    ChangeFocus(h);
    return old;
}

HWND GetFocus() {
    return g_focus;
}

HWND SetActiveWindow(HWND h) {
    const HWND old = g_active;
    const HWND top = TopLevelOf(h);
    if (!top) return 0;
    auto* frame = FrameOf(top);
    frame->raise();
    frame->activateWindow();
    // Owned windows stay above their owner, with no window manager to see to it.
    for (HWND owned : OwnedBy(top))
        if (auto* above = FrameOf(owned); above && above->isVisible()) above->raise();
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
