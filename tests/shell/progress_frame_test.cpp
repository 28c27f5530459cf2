// Every full paint of the main window leaves the progress bar cleared: light
// grey in a black frame, after start-up and after every change of size. The
// bar's own windows draw nothing over it.
#include "common/globals.h"
#include "tests/shell/program.h"

namespace {

using test::Program;

void ExpectClearedBar() {
    const platform::seam::Surface s = platform::seam::ReadPresented(hWndProgress, 1);
    ASSERT_EQ(s.width, 200);
    ASSERT_EQ(s.height, 16);
    for (auto [x, y] : {std::pair{1, 8}, {197, 8}, {50, 1}, {50, 13}})
        EXPECT_EQ(s.at(x, y), test::kBlack) << x << "," << y;
    for (auto [x, y] : {std::pair{2, 2}, {100, 8}, {196, 12}})
        EXPECT_EQ(s.at(x, y), test::kLightGrey) << x << "," << y;
}

TEST_F(Program, TheProgressBarShowsClearedAfterStartUpAndResizes) {
    ExpectClearedBar();
    for (auto [width, height] : {std::pair{700, 500}, {900, 620}}) {
        SetClientSize(width, height);
        Pump();
        ExpectClearedBar();
    }
}

} // namespace
