// The main window's paint: the gauges, the status line and the layout of the
// edit window.
#include "common/globals.h"
#include "editor/child.h"
#include "editor/miscmain.h"
#include "tests/shell/program.h"

namespace {

using platform::seam::ReadSurface;
using platform::seam::Surface;
using test::Program;

// The arrow's black pixels in a gauge column at a level, as rows of 10.
int BlackPixels(const Surface& s, int left, int level) {
    int black = 0;
    // An arrow is five rows high with its level as the top row, so its tip lies at level + 2.
    for (int y = level; y < level + 5; ++y)
        for (int x = left; x < left + 10; ++x)
            black += s.at(x, y) == test::kBlack;
    return black;
}

bool TextInStatusLine(const Surface& s) {
    // Skips the line's black top row and its outermost pixels. Stopping at x = 200 keeps clear of
    // the progress bar, which takes the right-hand 200 pixels.
    for (int y = s.height - 19; y < s.height - 1; ++y)
        for (int x = 1; x < 200; ++x)
            if (s.at(x, y) != test::kLightGrey) return true;
    return false;
}

TEST_F(Program, PaintsTheRampBetweenTheArrows) {
    const Surface s = ReadSurface(Main());
    // Level i is painted in row i + 2, level with the tip of an arrow set to i. The factor repeats
    // the grey in all three channels: 51 gives 0x333333.
    for (int i = 0; i < 256; i += 51)
        for (int x = 12; x <= 27; ++x)
            ASSERT_EQ(s.at(x, i + 2), static_cast<std::uint32_t>(i * 0x010101)) << x << "," << i;
    EXPECT_EQ(s.at(11, 100), test::kBlack); // the frame
    EXPECT_EQ(s.at(28, 100), test::kBlack);
    // Each arrow's middle row points at its level's grey.
    EXPECT_EQ(s.at(30, ary + 2), test::kBlack);
    // The left arrow's tip is at x = 9 and the right one's at x = 30, each one pixel clear of the
    // frame.
    EXPECT_EQ(s.at(9, ary1 + 2), test::kBlack);
    EXPECT_GT(BlackPixels(s, 30, ary), 0);
    EXPECT_GT(BlackPixels(s, 0, ary1), 0);
}

// A paint compares ary with oldary and ary1 with oldary1. If the right arrow has moved, it draws
// that one alone, otherwise the left one if that has moved, and only with neither moved does it
// draw everything. The old levels record what was last painted, so three paints are needed here.
TEST_F(Program, AMovedArrowIsPaintedAloneTheRightOneFirst) {
    const int arrowPixels = BlackPixels(ReadSurface(Main()), 30, ary);
    ary = 100;
    ary1 = 120;
    InvalidateRect(Main(), &rectArrow, TRUE);
    InvalidateRect(Main(), &rectArrow1, TRUE);
    StatusText(Main(), "Not drawn by this paint");
    Pump();
    Surface s = ReadSurface(Main());
    EXPECT_EQ(BlackPixels(s, 30, 100), arrowPixels);
    EXPECT_EQ(BlackPixels(s, 30, 50), 0); // erased
    EXPECT_EQ(BlackPixels(s, 0, 10), 0);  // erased,
    EXPECT_EQ(BlackPixels(s, 0, 120), 0); // and not drawn yet
    EXPECT_FALSE(TextInStatusLine(s));
    EXPECT_EQ(oldary, 100);
    // Still the old level, because the left arrow has not been painted at its new place.
    EXPECT_EQ(oldary1, 10);

    // Even with the whole window invalid, the outstanding left arrow takes this paint for itself.
    InvalidateRect(Main(), nullptr, TRUE);
    Pump();
    s = ReadSurface(Main());
    EXPECT_EQ(BlackPixels(s, 0, 120), arrowPixels);
    EXPECT_EQ(oldary1, 120);
    EXPECT_FALSE(TextInStatusLine(s)); // that paint drew the left arrow only

    // Both old levels now match, so this paint is a full one and brings the status text.
    InvalidateRect(Main(), nullptr, TRUE);
    Pump();
    EXPECT_TRUE(TextInStatusLine(ReadSurface(Main())));
}

// The status line is the bottom 20 rows. The bar is 200 by 16 at its right end, which leaves two
// rows above and two below.
TEST_F(Program, DrawsTheStatusLineAndPlacesTheProgressBar) {
    RECT client;
    GetClientRect(Main(), &client);
    EXPECT_EQ(StatusRect.left, 0);
    EXPECT_EQ(StatusRect.top, client.bottom - 20);
    EXPECT_EQ(StatusRect.right, client.right);
    EXPECT_EQ(StatusRect.bottom, client.bottom);
    const Surface s = ReadSurface(Main());
    EXPECT_EQ(s.at(0, client.bottom - 20), test::kBlack);
    EXPECT_EQ(s.at(300, client.bottom - 10), test::kLightGrey);
    ASSERT_NE(hWndProgress, 0);
    RECT bar;
    GetWindowRect(hWndProgress, &bar);
    // GetWindowRect answers in screen coordinates, so the corner is converted before it is
    // compared with the client area.
    POINT corner{bar.left, bar.top};
    ScreenToClient(Main(), &corner);
    EXPECT_EQ(corner.x, client.right - 200);
    EXPECT_EQ(corner.y, client.bottom - 18);
    EXPECT_EQ(bar.right - bar.left, 200);
    EXPECT_EQ(bar.bottom - bar.top, 16);
}

// The edit window gets the client width less 91 and the height less 30, up to 640 by 480. A bar
// goes only once there is a pixel to spare: at 731 the window is already 640 wide and still has
// its bar, at 732 it has none. Losing a bar sets that direction's scroll offset to 0.
TEST_F(Program, LaysOutTheEditWindowByTheClientSize) {
    struct Case {
        int width, height;
        short relx, rely; // after the layout, from 7 and 9
        int outerWidth, outerHeight;
        bool horizontalBar, verticalBar;
    } cases[] = {
        {731, 510, 7, 9, 640, 480, true, true},
        {732, 511, 0, 0, 640, 480, false, false},
        {700, 511, 7, 0, 609, 480, true, false},
        {732, 400, 0, 9, 640, 370, false, true},
    };
    for (const Case& c : cases) {
        // Non-zero offsets, set anew for each case, make a reset visible.
        relx = 7;
        rely = 9;
        SetClientSize(c.width, c.height);
        EXPECT_EQ(relx, c.relx) << c.width << "x" << c.height;
        EXPECT_EQ(rely, c.rely) << c.width << "x" << c.height;
        RECT outer, client;
        GetWindowRect(Edit(), &outer);
        GetClientRect(Edit(), &client);
        EXPECT_EQ(outer.right - outer.left, c.outerWidth);
        EXPECT_EQ(outer.bottom - outer.top, c.outerHeight);
        // A shown bar takes its room from the client area.
        const int border = 2;
        // A horizontal bar costs height and a vertical one width. The allowance of two pixels
        // keeps a plain border from counting as a bar.
        EXPECT_EQ(client.bottom < c.outerHeight - border, c.horizontalBar);
        EXPECT_EQ(client.right < c.outerWidth - border, c.verticalBar);
        // The thumb stops at the end of the range: 640 - W and 480 - H.
        SetScrollPos(Edit(), SB_HORZ, 1000, FALSE);
        SetScrollPos(Edit(), SB_VERT, 1000, FALSE);
        // At an outer width of 609 the thumb ends at 31. With the full 640 the range is empty and
        // it stays at 0.
        EXPECT_EQ(GetScrollPos(Edit(), SB_HORZ), 640 - c.outerWidth);
        EXPECT_EQ(GetScrollPos(Edit(), SB_VERT), 480 - c.outerHeight);
    }
}

} // namespace
