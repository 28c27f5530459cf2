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

TEST_F(Program, TheBarFillsTheDoneShareAndLeavesOneColumn) {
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

TEST_F(Program, TheFirstUpdateOfARunDrawsNothing) {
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

TEST_F(Program, MoreDoneThanTotalDrawsNothing) {
    const Surface before = ReadSurface(hWndProgress);
    EXPECT_EQ(UpdateProgress(hWndProgress, LightGrey(), 481, 480), 0);
    EXPECT_EQ(ReadSurface(hWndProgress).pixels, before.pixels);
}

TEST_F(Program, ASynthesisEndsWithTheBarCleared) {
    SendMessage(Main(), WM_COMMAND, 109, 0);
    Pump();
    EXPECT_EQ(lastpercent, 99);
    EXPECT_FALSE(ShowsText(ReadSurface(hWndProgress)));
}

} // namespace
