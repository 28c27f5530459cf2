// The progress bar: the filled part, the white rest and the percentage.
#include "generator/progress.h"
#include "shell/globals.h"
#include "tests/shell/program.h"

namespace {

using platform::seam::ReadSurface;
using platform::seam::Surface;
using test::Program;

HBRUSH LightGrey() {
    return GetStockObject(LTGRAY_BRUSH);
}

// The bar is made of "STATIC" windows. Where the layer has none yet, the bar
// is drawn into a plain child window in its place, so that its drawing is
// still shown; only its creation goes untested then.
class Progress : public Program {
  protected:
    void SetUp() override {
        Program::SetUp();
        if (hWndProgress != 0) return;
        static const BOOL registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.hInstance = platform::kInstanceFirst;
            wc.hbrBackground = GetStockObject(WHITE_BRUSH);
            wc.lpszClassName = "ProgressHost";
            return RegisterClass(&wc);
        }();
        ASSERT_TRUE(registered);
        RECT client;
        GetClientRect(Main(), &client);
        hWndProgress =
            CreateWindow("ProgressHost", "", WS_CHILD | WS_VISIBLE, client.right - 200,
                         client.bottom - 18, 200, 16, Main(), 0, platform::kInstanceFirst, nullptr);
        ASSERT_NE(hWndProgress, 0);
        Pump();
    }
};

// Whether black text pixels stand in the middle of the bar.
bool ShowsText(const Surface& s) {
    for (int y = 3; y < 13; ++y)
        for (int x = 80; x < 120; ++x)
            if (s.at(x, y) == test::kBlack) return true;
    return false;
}

bool InText(int x) {
    return x >= 80 && x < 120;
}

TEST_F(Progress, TheBarFillsTheDoneShareAndLeavesOneColumn) {
    struct Case {
        LONG done;
        int filled; // columns 1 to filled; the next one is left as it was
    } cases[] = {{240, 99}, {479, 197}};
    for (const Case& c : cases) {
        ClearProgress(hWndProgress);
        lastpercent = 0;
        const Surface before = ReadSurface(hWndProgress);
        ASSERT_EQ(UpdateProgress(hWndProgress, LightGrey(), c.done, 480), 1);
        EXPECT_EQ(lastpercent, c.done * 100 / 480);
        const Surface s = ReadSurface(hWndProgress);
        ASSERT_EQ(s.width, 200);
        for (int y : {1, 8, 14}) {
            for (int x = 1; x <= 198; ++x) {
                if (InText(x) && y == 8) continue;
                const std::uint32_t expected = x <= c.filled       ? test::kLightGrey
                                               : x == c.filled + 1 ? before.at(x, y)
                                                                   : test::kWhite;
                EXPECT_EQ(s.at(x, y), expected) << x << "," << y;
            }
        }
        EXPECT_TRUE(ShowsText(s));
    }
}

TEST_F(Progress, TheFirstUpdateOfARunDrawsNothing) {
    const Surface cleared = ReadSurface(hWndProgress);
    EXPECT_EQ(UpdateProgress(hWndProgress, LightGrey(), 0, 480), 1);
    EXPECT_EQ(ReadSurface(hWndProgress).pixels, cleared.pixels);
    EXPECT_FALSE(ShowsText(cleared));
    // Once a run has left 99, the next run's 0% is drawn.
    UpdateProgress(hWndProgress, LightGrey(), 479, 480);
    ClearProgress(hWndProgress);
    EXPECT_EQ(lastpercent, 99);
    UpdateProgress(hWndProgress, LightGrey(), 0, 480);
    EXPECT_EQ(lastpercent, 0);
    const Surface s = ReadSurface(hWndProgress);
    EXPECT_TRUE(ShowsText(s));
    EXPECT_EQ(s.at(2, 8), test::kWhite);
}

TEST_F(Progress, MoreDoneThanTotalDrawsNothing) {
    const Surface before = ReadSurface(hWndProgress);
    EXPECT_EQ(UpdateProgress(hWndProgress, LightGrey(), 481, 480), 0);
    EXPECT_EQ(ReadSurface(hWndProgress).pixels, before.pixels);
}

TEST_F(Progress, ASynthesisEndsWithTheBarCleared) {
    SendMessage(Main(), WM_COMMAND, 109, 0);
    Pump();
    EXPECT_EQ(lastpercent, 99);
    EXPECT_FALSE(ShowsText(ReadSurface(hWndProgress)));
}

} // namespace
