#include "tests/support/recorder.h"
#include "tests/support/recording_driver.h"
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr std::uint32_t kGrey = 0xC0C0C0, kRed = 0xFF0000, kBlue = 0x0000FF;

// A window whose paint fills rcPaint red; its class erases light grey
// (system colour COLOR_SCROLLBAR, brush value 1).
class Paint : public testing::Test {
  protected:
    void SetUp() override {
        r.answer = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            painted.push_back(ps.rcPaint);
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            HGDIOBJ old = SelectObject(dc, red);
            PatBlt(dc, 0, 0, 1000, 1000, PATCOPY); // clipped to the update region
            SelectObject(dc, old);
            DeleteObject(red);
            EndPaint(hwnd, &ps);
            return 0;
        };
        h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
        platform::seam::PumpUntilIdle();
        painted.clear();
        RECT client;
        GetClientRect(h, &client);
        w = client.right;
        hgt = client.bottom;
    }
    Recorder r{CS_HREDRAW | CS_VREDRAW, static_cast<HBRUSH>(COLOR_SCROLLBAR + 1)};
    HWND h = 0;
    int w = 0, hgt = 0;
    std::vector<RECT> painted;
};

TEST_F(Paint, FirstPaintCoversTheClientArea) {
    const auto s = platform::seam::ReadSurface(h);
    EXPECT_EQ(s.width, w);
    EXPECT_EQ(s.at(0, 0), kRed);
    EXPECT_EQ(s.at(w - 1, hgt - 1), kRed);
}

TEST_F(Paint, DrawsOnlyInsideTheUpdateRegionAndReportsItsBox) {
    HDC dc = GetDC(h);
    PatBlt(dc, 0, 0, w, hgt, WHITENESS);
    ReleaseDC(h, dc);
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    platform::seam::PumpUntilIdle();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].top, 5);
    EXPECT_EQ(painted[0].right, 40);
    EXPECT_EQ(painted[0].bottom, 20);
    const auto s = platform::seam::ReadSurface(h);
    EXPECT_EQ(s.at(10, 10), kRed);
    EXPECT_EQ(s.at(19, 19), kRed);
    EXPECT_EQ(s.at(20, 19), 0xFFFFFFu); // right edge outside
    EXPECT_EQ(s.at(25, 12), 0xFFFFFFu); // between the two rectangles
}

TEST_F(Paint, RcPaintStaysInsideTheClientArea) {
    RECT beyond{-50, -50, 5000, 5000};
    InvalidateRect(h, &beyond, FALSE);
    platform::seam::PumpUntilIdle();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 0);
    EXPECT_EQ(painted[0].top, 0);
    EXPECT_EQ(painted[0].right, w);
    EXPECT_EQ(painted[0].bottom, hgt);
    RECT outside{static_cast<short>(w + 10), 0, static_cast<short>(w + 20), 10};
    InvalidateRect(h, &outside, TRUE);
    platform::seam::PumpUntilIdle();
    EXPECT_EQ(painted.size(), 1u); // nothing inside: no paint
}

struct EraseCase {
    const char* name;
    BOOL erase;
    bool procErases; // the procedure answers WM_ERASEBKGND itself
    bool fErase;     // what BeginPaint tells the procedure
};

class Erase : public testing::TestWithParam<EraseCase> {};

TEST_P(Erase, FillsWithTheClassBackgroundOnlyWhenAsked) {
    const EraseCase& c = GetParam();
    Recorder r{CS_HREDRAW | CS_VREDRAW, static_cast<HBRUSH>(COLOR_SCROLLBAR + 1)};
    BOOL fErase = 99;
    r.answer = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_ERASEBKGND && c.procErases) return 1;
        if (msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        fErase = ps.fErase;
        EndPaint(hwnd, &ps);
        return 0;
    };
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    platform::seam::PumpUntilIdle();
    HDC dc = GetDC(h);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, blue);
    PatBlt(dc, 0, 0, 200, 100, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(blue);
    ReleaseDC(h, dc);
    RECT area{0, 0, 10, 10};
    InvalidateRect(h, &area, c.erase);
    platform::seam::PumpUntilIdle();
    const bool erased = c.erase && !c.procErases;
    const auto s = platform::seam::ReadSurface(h);
    EXPECT_EQ(s.at(5, 5), erased ? kGrey : kBlue);
    EXPECT_EQ(s.at(15, 15), kBlue);
    EXPECT_EQ(fErase, c.fErase ? TRUE : FALSE);
}

INSTANTIATE_TEST_SUITE_P(Cases, Erase,
                         testing::Values(EraseCase{"NoErase", FALSE, false, false},
                                         EraseCase{"DefaultErase", TRUE, false, false},
                                         EraseCase{"OwnErase", TRUE, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Paint, ValidateRectTakesAreasOutOfTheNextPaint) {
    InvalidateRect(h, nullptr, FALSE);
    ValidateRect(h, nullptr);
    platform::seam::PumpUntilIdle();
    EXPECT_TRUE(painted.empty());
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h); // paints at once, without the loop
    EXPECT_EQ(painted.size(), 1u);
}

TEST_F(Paint, InvalidateRgnAddsTheRegion) {
    HRGN rgn = CreateRectRgn(3, 4, 13, 14);
    InvalidateRgn(h, rgn, FALSE);
    DeleteObject(rgn);
    platform::seam::PumpUntilIdle();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 3);
    EXPECT_EQ(painted[0].bottom, 14);
}

// The progress bar draws through GetDC while the program keeps the thread:
// its drawing must reach the screen before control returns to the loop, in
// one repaint for all the calls of one update.
TEST_F(Paint, DrawingOutsideAPaintShowsAtReleaseInOneRepaint) {
    // A release within a display frame of the last one shown at once waits for the loop, and
    // another test's release may be that last one.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int before = platform::seam::PresentCount(h);
    HDC dc = GetDC(h);
    PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
    PatBlt(dc, 20, 0, 10, 10, BLACKNESS);
    SetPixel(dc, 40, 5, RGB(0, 0, 0));
    EXPECT_EQ(platform::seam::PresentCount(h), before);
    EXPECT_EQ(platform::seam::ReadSurface(h).at(40, 5), 0u);
    EXPECT_EQ(ReleaseDC(h, dc), 1);
    EXPECT_EQ(platform::seam::PresentCount(h), before + 1);
    EXPECT_EQ(ReleaseDC(h, dc), 0);
}

TEST_F(Paint, DrawingThroughAHeldContextShowsWhenTheLoopRuns) {
    const int before = platform::seam::PresentCount(h);
    HDC dc = GetDC(h);
    PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
    platform::seam::PumpUntilIdle();
    EXPECT_GT(platform::seam::PresentCount(h), before);
    ReleaseDC(h, dc);
}

// What a paint draws, call by call, is asked of the window system once, at EndPaint: the
// union of what the calls touched, inside the update region, still shown at the next turn.
TEST_F(Paint, APaintsDrawingIsPresentedOnceAtItsEnd) {
    RecordingDriver recording(QSize(1024, 768));
    std::size_t askedInPaint = 0;
    r.answer = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                SetPixel(dc, 10 + x, 10 + y, RGB(0, 0, 255));
        PatBlt(dc, 30, 10, 5, 5, BLACKNESS);
        PatBlt(dc, 60, 10, 5, 5, BLACKNESS); // outside the update region
        askedInPaint = recording.presentations.size();
        EndPaint(hwnd, &ps);
        return 0;
    };
    const int before = platform::seam::PresentCount(h);
    RECT update{0, 0, 40, 40};
    InvalidateRect(h, &update, FALSE);
    UpdateWindow(h);
    EXPECT_EQ(askedInPaint, 0u);
    ASSERT_EQ(recording.presentations.size(), 1u);
    const RecordingDriver::Presentation& asked = recording.presentations[0];
    EXPECT_EQ(asked.hwnd, h);
    EXPECT_FALSE(asked.now);
    EXPECT_EQ(asked.region, QRegion(10, 10, 8, 8) + QRegion(30, 10, 5, 5));
    platform::seam::PumpUntilIdle();
    EXPECT_GT(platform::seam::PresentCount(h), before);
}

// A long paint that draws a bar through window contexts, as the synthesis
// does, shows the bar moving, but no more often than about once a display
// frame, and its last drawing when the paint ends.
TEST_F(Paint, ContextDrawingInALongPaintShowsAboutOnceAFrame) {
    HWND bar = r.create(WS_CHILD | WS_VISIBLE, 0, 10, 200, 16, h);
    platform::seam::PumpUntilIdle();
    std::vector<int> presented;
    r.answer = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd != h || msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        for (int i = 1; i <= 100; ++i) { // 100 updates over about 200 ms
            HDC dc = GetDC(bar);
            PatBlt(dc, 0, 0, 2 * i, 16, BLACKNESS);
            ReleaseDC(bar, dc);
            presented.push_back(platform::seam::PresentCount(bar));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EndPaint(hwnd, &ps);
        return 0;
    };
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
    const int during = presented.back() - presented.front();
    EXPECT_GE(during, 3) << "the bar did not move on the screen";
    EXPECT_LE(during, 20) << "more presentations than frames";
    // The last update shows at its release or at the end of the paint.
    const bool shownAtRelease = presented.back() > presented[presented.size() - 2];
    EXPECT_TRUE(shownAtRelease || platform::seam::PresentCount(bar) > presented.back());
    EXPECT_EQ(platform::seam::ReadPresented(bar, 1).at(199, 8), 0u);
}

} // namespace

namespace {

// On a high-DPI screen each surface pixel becomes a whole block of screen
// pixels of exactly its colour: no smoothing between neighbours.
TEST(HighDpi, SurfacePixelsStayCrispAtWholeFactors) {
    Recorder r;
    HWND h = r.create(WS_POPUP | WS_VISIBLE, 0, 0, 20, 10);
    platform::seam::PumpUntilIdle();
    HDC dc = GetDC(h);
    PatBlt(dc, 0, 0, 20, 10, WHITENESS);
    for (int x = 0; x < 20; x += 2)
        PatBlt(dc, x, 0, 1, 10, BLACKNESS);
    ReleaseDC(h, dc);
    for (int scale : {1, 2, 3}) {
        const auto shown = platform::seam::ReadPresented(h, scale);
        ASSERT_EQ(shown.width, 20 * scale);
        for (int x = 0; x < shown.width; ++x)
            ASSERT_EQ(shown.at(x, 5 * scale), (x / scale) % 2 ? 0xFFFFFFu : 0u)
                << "scale " << scale << " x " << x;
    }
}

} // namespace
