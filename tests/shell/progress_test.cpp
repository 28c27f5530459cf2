// The progress bar: the filled part, the white rest and the percentage.
#include "common/globals.h"
#include "generator/ui/progress.h"
#include "tests/shell/program.h"
#include <utility>

namespace {

using platform::seam::ReadPresented;
using platform::seam::ReadSurface;
using platform::seam::Surface;
using test::Program;

HBRUSH LightGrey() {
    return GetStockObject(LTGRAY_BRUSH);
}

using Progress = Program;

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
        // The frame window's black edge stands around it.
        const Surface shown = ReadPresented(hWndProgress, 1);
        for (int y : {0, 8, 15}) {
            EXPECT_EQ(shown.at(0, y), test::kBlack) << y;
            EXPECT_EQ(shown.at(199, y), test::kBlack) << y;
        }
        EXPECT_EQ(shown.at(50, 0), test::kBlack);
        EXPECT_EQ(shown.at(50, 15), test::kBlack);
        // Inside it, the bar's own drawing shows.
        for (int x = 1; x <= 198; ++x)
            ASSERT_EQ(shown.at(x, 8), s.at(x, 8)) << x;
    }
}

TEST_F(Progress, TheFirstUpdateOfARunDrawsNothing) {
    ASSERT_NE(hWndProgress, 0);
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
    const Surface s = ReadSurface(hWndProgress);
    EXPECT_FALSE(ShowsText(s));
    // The empty bar: a black outline from (1, 1) to (197, 13) around light grey.
    for (auto [x, y] : {std::pair{1, 8}, {197, 8}, {50, 1}, {50, 13}})
        EXPECT_EQ(s.at(x, y), test::kBlack) << x << "," << y;
    for (auto [x, y] : {std::pair{2, 2}, {100, 8}, {196, 12}})
        EXPECT_EQ(s.at(x, y), test::kLightGrey) << x << "," << y;
}

} // namespace
