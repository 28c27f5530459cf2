// The queue: deferred sends, posted messages, the quit message, due timers,
// then paints; the driver runs when none of them waits.
#include "platform/user/queue.h"
#include "platform/user/drop.h"
#include "platform/user/paint.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include <cassert>
#include <deque>

namespace platform::user {
namespace {

// Holds only what has to be stored. Timers and paints are worked out at each look, and quit is a
// flag rather than an entry in `posted`, so messages posted after it still come out before it.
struct Queue {
    std::deque<MSG> sends;
    std::deque<MSG> posted;
    bool quit = false;
    int quitCode = 0;
    // A count, not a flag: when a nested run ends, the outer one is still under way and Deliver
    // must go on deferring.
    int driverDepth = 0; // nested runs of the driver's events
};

Queue& queue() {
    static Queue q;
    return q;
}

DWORD Now() {
    return driver().Time();
}

// Time and pointer position are those of the moment of queuing, so a message that waits still
// tells where the pointer was then.
MSG Make(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const QPoint p = driver().PointerPosition();
    return MSG{hWnd,   msg,   wParam,
               lParam, Now(), POINT{static_cast<short>(p.x()), static_cast<short>(p.y())}};
}

// Marks the time the driver spends handling events.
class DriverEventScope {
  public:
    DriverEventScope() { ++queue().driverDepth; }
    ~DriverEventScope() {
        assert(queue().driverDepth > 0 && "driver event scopes unbalanced");
        --queue().driverDepth;
    }
    DriverEventScope(const DriverEventScope&) = delete;
    DriverEventScope& operator=(const DriverEventScope&) = delete;
};

bool Matches(const MSG& m, HWND hWnd, UINT low, UINT high) {
    if (hWnd && m.hwnd != hWnd) return false;
    if (low == 0 && high == 0) return true;
    return m.message >= low && m.message <= high;
}

// Each send leaves the queue before its procedure runs, since that procedure may pump messages
// itself or drop those of a window; nothing of the deque is held across the call.
void DeliverSends() {
    auto& q = queue();
    while (!q.sends.empty()) {
        MSG m = q.sends.front();
        q.sends.pop_front();
        CallWindowProc(m.hwnd, m.message, m.wParam, m.lParam);
    }
}

bool TakePosted(MSG* out, HWND hWnd, UINT low, UINT high, bool remove) {
    auto& q = queue();
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!Matches(*it, hWnd, low, high)) continue;
        *out = *it;
        if (remove) q.posted.erase(it);
        return true;
    }
    return false;
}

bool TakeQuit(MSG* out, bool remove) {
    auto& q = queue();
    if (!q.quit) return false;
    *out = Make(0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
    if (remove) q.quit = false;
    return true;
}

// Nothing is taken off here: the same window is offered again at each look until its update region
// is emptied, as BeginPaint does.
bool TakePaint(MSG* out, HWND hWnd) {
    for (HWND h : AllWindows()) {
        if (hWnd && h != hWnd) continue;
        Window* w = Lookup(h);
        assert(w && "the creation order holds a window that is gone");
        if (w->update.isEmpty() || !IsShown(*w)) continue;
        *out = Make(h, WM_PAINT, 0, 0);
        return true;
    }
    return false;
}

// One look at everything we hold, in the system's order of priority.
bool Look(MSG* out, HWND hWnd, UINT low, UINT high, bool remove) {
    DeliverSends();
    if (TakePosted(out, hWnd, low, high, remove)) return true;
    // Quit belongs to no window, so only the message range can hold it back: a look for WM_PAINT
    // alone leaves it waiting.
    if (Matches(MSG{0, WM_QUIT, 0, 0, 0, {}}, 0, low, high) && TakeQuit(out, remove)) return true;
    // Matches tests just the range here; the window filter goes to TakeDueTimer.
    if (Matches(MSG{hWnd, WM_TIMER, 0, 0, 0, {}}, 0, low, high) &&
        TakeDueTimer(out, hWnd, remove)) {
        out->time = Now();
        return true;
    }
    if (Matches(MSG{hWnd, WM_PAINT, 0, 0, 0, {}}, 0, low, high) && TakePaint(out, hWnd))
        return true;
    return false;
}

} // namespace

// A deferred call returns before the procedure has run, so whatever lParam points to must live
// until the loop delivers it.
void Deliver(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (queue().driverDepth > 0)
        queue().sends.push_back(Make(hWnd, msg, wParam, lParam));
    else
        CallWindowProc(hWnd, msg, wParam, lParam);
}

void PostInput(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    queue().posted.push_back(Make(hWnd, msg, wParam, lParam));
}

// Two calls in a row come out in reverse order.
void PostNext(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    queue().posted.push_front(Make(hWnd, msg, wParam, lParam));
}

void DropMessagesFor(HWND hWnd) {
    auto& q = queue();
    // No one else could finish a drop still on its way.
    for (const MSG& m : q.posted)
        if (m.hwnd == hWnd && m.message == WM_DROPFILES) DragFinish(m.wParam);
    std::erase_if(q.posted, [hWnd](const MSG& m) { return m.hwnd == hWnd; });
    std::erase_if(q.sends, [hWnd](const MSG& m) { return m.hwnd == hWnd; });
}

void RunDriverEvents(bool wait) {
    // What a context still held has drawn goes out with the driver's next
    // presentation.
    ShowAllDrawn(false);
    // The scope also covers the marking of timers. That comes after the wait, so the next look
    // finds the timer whose expiry ended it.
    DriverEventScope scope;
    driver().WaitForEvents(wait ? MillisecondsToNextTimer() : 0);
    MarkExpiredTimers();
}

void RunModalLoop(const std::function<bool()>& done) {
    while (!done()) {
        MSG m;
        // PeekMessage has already let the driver handle what was there, so the wait below starts
        // only when that brought nothing.
        if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            RunDriverEvents(true);
            continue;
        }
        if (m.message == WM_QUIT) {
            // PM_REMOVE cleared the flag, so it is set again with the same code. The loop then
            // returns although done() may still be false.
            PostQuitMessage(m.wParam);
            return;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

} // namespace platform::user

using namespace platform::user;

BOOL GetMessage(LPMSG msg, HWND hWnd, UINT low, UINT high) {
    if (!msg) return FALSE;
    ShowAllDrawn(true); // the loop turn that drew is over
    // An event may bring nothing that passes the filter, hence a fresh look after each run.
    while (!Look(msg, hWnd, low, high, true))
        RunDriverEvents(true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(LPMSG msg, HWND hWnd, UINT low, UINT high, UINT remove) {
    if (!msg) return FALSE;
    ShowAllDrawn(true); // the loop turn that drew is over
    const bool take = (remove & PM_REMOVE) != 0;
    if (Look(msg, hWnd, low, high, take)) return TRUE;
    if (remove & PM_NOYIELD) return FALSE;
    RunDriverEvents(false);
    return Look(msg, hWnd, low, high, take) ? TRUE : FALSE;
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Window 0 is accepted: the message reaches whoever reads the queue, but DispatchMessage drops
    // it unless it is a timer message with a procedure.
    if (hWnd && !Lookup(hWnd)) return FALSE;
    queue().posted.push_back(Make(hWnd, msg, wParam, lParam));
    return TRUE;
}

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(hWnd, msg, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    // Stands before the test for window 0, since a timer with its own procedure needs no window.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROCPTR>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    return CallWindowProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int code) {
    queue().quit = true;
    queue().quitCode = code;
}
