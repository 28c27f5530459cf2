// SetTimer and KillTimer over Qt timers. An expiry only marks the timer due;
// the queue hands out one WM_TIMER per due timer, however many expiries
// passed, as the system coalesces them.
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include <QTimer>
#include <algorithm>
#include <list>
#include <memory>

namespace platform::user {
namespace {

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    TIMERPROCPTR proc = nullptr;
    bool due = false;
    std::unique_ptr<QTimer> qt;
};

int g_divisor = 1; // a test's shortening of every period

std::list<Timer>& timers() {
    static std::list<Timer> list;
    return list;
}

std::list<Timer>::iterator Find(HWND hWnd, UINT id) {
    auto& list = timers();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->hwnd == hWnd && it->id == id) return it;
    return list.end();
}

UINT FreeThreadTimerId() {
    UINT id = 1;
    while (Find(0, id) != timers().end())
        ++id;
    return id;
}

} // namespace

bool TakeDueTimer(MSG* out, HWND hWnd, bool remove) {
    for (Timer& t : timers()) {
        if (!t.due || (hWnd && t.hwnd != hWnd)) continue;
        *out = MSG{t.hwnd, WM_TIMER, static_cast<WPARAM>(t.id), reinterpret_cast<LPARAM>(t.proc),
                   0,      {}};
        if (remove) t.due = false;
        return true;
    }
    return false;
}

void DivideTimerPeriods(int divisor) {
    g_divisor = std::max(divisor, 1);
}

void KillTimersOf(HWND hWnd) {
    timers().remove_if([hWnd](const Timer& t) { return t.hwnd == hWnd; });
}

} // namespace platform::user

using namespace platform::user;

UINT SetTimer(HWND hWnd, UINT id, UINT elapse, TIMERPROCPTR proc) {
    if (hWnd && !Lookup(hWnd)) return 0;
    if (!hWnd) id = FreeThreadTimerId();
    auto it = Find(hWnd, id);
    if (it == timers().end()) {
        Timer& t = timers().emplace_back();
        t.hwnd = hWnd;
        t.id = id;
        t.qt = std::make_unique<QTimer>();
        t.qt->setTimerType(Qt::PreciseTimer); // the coarse default fires up to 5% early
        QTimer* qt = t.qt.get();
        QObject::connect(qt, &QTimer::timeout, [hWnd, id] {
            auto found = Find(hWnd, id);
            if (found != timers().end()) found->due = true;
        });
        it = std::prev(timers().end());
    }
    it->proc = proc;
    it->due = false;
    it->qt->start(std::max<int>(elapse / g_divisor, 1));
    return id;
}

BOOL KillTimer(HWND hWnd, UINT id) {
    auto it = Find(hWnd, id);
    if (it == timers().end()) return FALSE;
    timers().erase(it);
    return TRUE;
}
