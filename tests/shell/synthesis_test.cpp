// The synthesis as "Make Stereogram" runs it on the edit window's canvas.
#include "common/globals.h"
#include "tests/shell/program.h"
#include <algorithm>

namespace {

using test::Program;

constexpr WPARAM kMakeStereogram = 109;

// Columns of rows 10 on (below the focal squares) where the stereogram does not repeat at
// `period`, counted over depth columns from..to (output columns 100 to the right of them).
int Breaks(const test::Pixels& out, int period, int top, int bottom, int from, int to) {
    int breaks = 0;
    for (int y = std::max(top, 10); y < bottom; ++y)
        for (int x = from + 100; x < std::min(to + 100, out.width); ++x)
            breaks += out.at(x, y) != out.at(x - period, y);
    return breaks;
}

} // namespace

// X-Eyed links every dot 32 - s columns nearer instead of s: over a box of shift 16 the repeat
// is 84 columns in both modes, over the background 100 far-eyed and 68 cross-eyed.
TEST_F(Program, TheViewingModeChoosesTheLinks) {
    const struct {
        short mode;
        int background;
    } cases[] = {{104, 100}, {103, 68}};
    for (const auto& c : cases) {
        test::FillBitmap(bmptmp, {200, 100, 400, 300}, RGB(128, 128, 128));
        FarorX = c.mode;
        Command(kMakeStereogram);
        const test::Pixels out = test::ReadBitmap(bmpout);
        EXPECT_EQ(Breaks(out, 84, 100, 300, 200, 400), 0) << "mode " << c.mode;
        EXPECT_EQ(Breaks(out, c.background, 310, 480, 0, 640), 0) << "mode " << c.mode;
    }
}

// The edit window shows black around a depth picture smaller than the stereogram, and the
// stereogram shows the background plane there.
TEST_F(Program, ASmallDepthPictureHasTheBackgroundAroundIt) {
    const HBITMAP small = CreateBitmap(300, 200, 1, 8, nullptr);
    test::FillBitmap(small, {0, 0, 300, 200}, RGB(0, 0, 0));
    DeleteObject(bmptmp);
    bmptmp = small;
    Command(kMakeStereogram);
    EXPECT_EQ(Breaks(test::ReadBitmap(bmpout), 100, 0, 480, 0, 640), 0);
}
