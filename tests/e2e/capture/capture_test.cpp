// A captured window gets the pointer's moves and releases outside itself, as the X server
// sends them: with a button held since a press in it, and with none held.
#include "platform/win16.h"
#include "tests/support/recorder.h"
#include <QGuiApplication>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

void Pointer(const std::string& action) {
    ASSERT_EQ(std::system(("xdotool " + action).c_str()), 0) << action;
}

// Pumps until the window gets `msg`, a few seconds at most; its lParam, -1 if none came.
LPARAM AwaitMessage(Recorder& r, UINT msg) {
    for (int round = 0; round < 200; ++round) {
        seam::PumpUntilIdle();
        if (const std::vector<Seen> got = r.only(msg); !got.empty()) return got.front().lParam;
        QThread::msleep(10);
    }
    return -1;
}

class Capture : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        main = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
        seam::PumpUntilIdle();
        POINT inside{150, 100};
        ClientToScreen(main, &inside);
        Pointer("mousemove --sync " + std::to_string(inside.x) + " " + std::to_string(inside.y));
        AwaitMessage(r, WM_MOUSEMOVE);
        r.clear();
    }
    void TearDown() override {
        ReleaseCapture();
        DestroyWindow(main);
        seam::PumpUntilIdle();
    }
    // A point well outside the window, and where it lies in the window's client area.
    static constexpr int kOutsideX = 900, kOutsideY = 700;
    LPARAM outsideInClient() const {
        POINT p{kOutsideX, kOutsideY};
        ScreenToClient(main, &p);
        return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }

    Recorder r;
    HWND main = 0;
};

TEST_F(Capture, APressDraggedOutsideReachesTheCapturingWindow) {
    Pointer("mousedown 1");
    ASSERT_NE(AwaitMessage(r, WM_LBUTTONDOWN), -1);
    SetCapture(main);
    r.clear();
    Pointer("mousemove --sync " + std::to_string(kOutsideX) + " " + std::to_string(kOutsideY));
    EXPECT_EQ(AwaitMessage(r, WM_MOUSEMOVE), outsideInClient());
    Pointer("mouseup 1");
    EXPECT_EQ(AwaitMessage(r, WM_LBUTTONUP), outsideInClient());
}

// A command that captures with no button held: the window still hears of the pointer
// wherever it goes, once the loop runs again.
TEST_F(Capture, MovesOutsideWithNoButtonHeldReachTheCapturingWindow) {
    SetCapture(main);
    seam::PumpUntilIdle();
    Pointer("mousemove --sync " + std::to_string(kOutsideX) + " " + std::to_string(kOutsideY));
    EXPECT_EQ(AwaitMessage(r, WM_MOUSEMOVE), outsideInClient());
    Pointer("click 1");
    EXPECT_EQ(AwaitMessage(r, WM_LBUTTONUP), outsideInClient());
}

} // namespace
