// During a long synthesis the progress bar moves on the screen, though its
// drawing reaches the screen no more than about once a display frame.
#include "common/globals.h"
#include "resources/menu.h"
#include "tests/shell/program.h"
#include <chrono>
#include <thread>

namespace {

using platform::seam::ReadSurface;
using test::Program;

TEST_F(Program, ASlowSynthesisShowsTheBarMovingOnTheScreen) {
    // Each update of the bar takes a millisecond more, as a slow machine's.
    platform::seam::AfterContextRelease([](HWND h) {
        if (h == hWndProgress) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    int shown = 0, partial = 0;
    platform::seam::AfterPresentation([&](HWND h) {
        if (h != hWndProgress) return;
        ++shown;
        const platform::seam::Surface s = ReadSurface(h);
        // Filled left of the percentage, white right of it.
        if (s.at(40, 8) != test::kWhite && s.at(160, 8) == test::kWhite) ++partial;
    });
    Command(IDM_MAKERDS);
    Pump();
    platform::seam::AfterContextRelease({});
    platform::seam::AfterPresentation({});
    EXPECT_EQ(firsttime, VIEW_STEREO);
    EXPECT_GE(partial, 2) << "no bar between empty and full was shown";
    EXPECT_LE(shown, 30) << "the bar was shown more often than the screen can show it";
}

} // namespace
