/*
 * Checks the order in which posted messages, timers, paints and the quit message leave the message
 * queue, and how peeking, killing a timer and direct sending behave. SetUp makes one visible
 * window, pumps until its start-up messages are done and then clears the recorder, so a test sees
 * the traffic it causes itself. The tests mostly run their own GetMessage or PeekMessage loop,
 * since the order in which messages come out is what they check.
 */
#include "tests/support/recorder.h"
#include <gtest/gtest.h>

namespace {

class Queue : public testing::Test {
  protected:
    void SetUp() override {
        h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
        platform::seam::PumpUntilIdle();
        r.clear();
    }
    Recorder r;
    HWND h = 0;
};

TEST_F(Queue, PostedBeforeTimersBeforePaintAndInvalidationsAddUp) {
    SetTimer(h, 22, 1, nullptr);
    // The peek is filtered to WM_TIMER and removes nothing, so the timer is known to be due before
    // the other messages are queued.
    while (true) { // let the timer fall due
        MSG m;
        if (PeekMessage(&m, h, WM_TIMER, WM_TIMER, PM_NOREMOVE)) break;
    }
    RECT a{0, 0, 10, 10}, b{50, 50, 60, 60};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    PostMessage(h, WM_USER + 1, 0, 0);
    PostMessage(h, WM_USER + 2, 0, 0);
    std::vector<UINT> order;
    for (int i = 0; i < 4; ++i) {
        MSG m;
        ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
        order.push_back(m.message);
        if (m.message == WM_TIMER) {
            EXPECT_EQ(m.wParam, 22);
            // Killed at its first tick, or the 1 ms timer could fall due again and take the fourth
            // place from WM_PAINT.
            KillTimer(h, 22);
        }
        DispatchMessage(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_TIMER, WM_PAINT}));
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE)); // the one paint validated both
}

TEST_F(Queue, QuitCodeIsTheLastGetMessageParameter) {
    PostMessage(h, WM_USER, 0, 0);
    PostQuitMessage(1);
    MSG m;
    EXPECT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 1);
}

TEST_F(Queue, TimersComeThroughTheQueueUntilKilled) {
    EXPECT_EQ(SetTimer(h, 5, 2, nullptr), 5);
    int ticks = 0;
    while (ticks < 3) {
        MSG m;
        GetMessage(&m, 0, 0, 0);
        if (m.message == WM_TIMER && m.hwnd == h && m.wParam == 5) ++ticks;
        DispatchMessage(&m);
    }
    EXPECT_TRUE(KillTimer(h, 5));
    // A second kill finds no timer and fails.
    EXPECT_FALSE(KillTimer(h, 5));
    EXPECT_EQ(r.only(WM_TIMER).size(), 3u);
}

TEST_F(Queue, PeekMessageRemovesOnlyWhenAsked) {
    PostMessage(h, WM_USER, 7, 8);
    MSG m;
    EXPECT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 7);
    EXPECT_EQ(m.lParam, 8);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, SendMessageCallsAtOnceAndWmCloseDestroys) {
    SendMessage(h, WM_CLOSE, 0, 0);
    EXPECT_EQ(r.messages({WM_SHOWWINDOW}), (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(h));
}

} // namespace
