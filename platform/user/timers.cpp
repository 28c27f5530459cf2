// SetTimer and KillTimer. A timer expires every `elapse` milliseconds of the
// steady clock; an expiry seen when the driver has run its events only makes
// it due, and the queue hands out one WM_TIMER per due timer however many
// expiries passed, as the system coalesces them. The loop waits for the
// driver's events no longer than until the next expiry.
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include <algorithm>
#include <chrono>
#include <list>

namespace platform::user {
namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    TIMERPROCPTR proc = nullptr;
    Clock::duration interval{};
    Clock::time_point expiry; // the next expiry
    bool due = false;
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

// The first expiry after `now` of a timer whose expiry has passed.
Clock::time_point NextAfter(const Timer& t, Clock::time_point now) {
    const auto passed = (now - t.expiry) / t.interval + 1;
    return t.expiry + passed * t.interval;
}

} // namespace

void MarkExpiredTimers() {
    const Clock::time_point now = Clock::now();
    for (Timer& t : timers()) {
        if (t.expiry > now) continue;
        t.due = true;
        t.expiry = NextAfter(t, now);
    }
}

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

int MillisecondsToNextTimer() {
    if (timers().empty()) return -1;
    const Clock::time_point now = Clock::now();
    Clock::time_point next = Clock::time_point::max();
    for (const Timer& t : timers())
        next = std::min(next, t.expiry);
    if (next <= now) return 0;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
    return static_cast<int>(wait.count());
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
        it = std::prev(timers().end());
    }
    it->proc = proc;
    it->due = false;
    it->interval = std::chrono::milliseconds(std::max<UINT>(elapse / g_divisor, 1));
    it->expiry = Clock::now() + it->interval;
    return id;
}

BOOL KillTimer(HWND hWnd, UINT id) {
    auto it = Find(hWnd, id);
    if (it == timers().end()) return FALSE;
    timers().erase(it);
    return TRUE;
}
