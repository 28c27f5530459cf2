// The edit window: the canvas, the view of the stereogram and the scroll bars.
#include "common/globals.h"
#include "editor/child.h"
#include "editor/miscmain.h"
#include "tests/shell/program.h"

namespace {

using platform::seam::ReadSurface;
using platform::seam::Surface;
using test::Program;

constexpr WPARAM kMakeStereogram = 109, kShowStereogram = 114;

// The edit window shows `bitmap` from its point (relx, rely) on.
void ExpectShows(HWND edit, HBITMAP bitmap) {
    // Samples every third column of every seventh row to stay quick. With relx at 10, window pixel
    // 3 must equal bitmap pixel 13, so the offsets must keep the whole window inside the bitmap.
    const Surface s = ReadSurface(edit);
    const test::Pixels p = test::ReadBitmap(bitmap);
    for (int y = 0; y < s.height; y += 7)
        for (int x = 0; x < s.width; x += 3)
            ASSERT_EQ(s.at(x, y), p.at(x + relx, y + rely)) << x << "," << y;
}

TEST_F(Program, TheFirstPaintMakesABlackCanvas) {
    EXPECT_EQ(start, 0);
    BITMAP canvas{};
    ASSERT_NE(GetObject(bmptmp, sizeof canvas, &canvas), 0);
    EXPECT_EQ(canvas.bmWidth, 640);
    EXPECT_EQ(canvas.bmHeight, 480);
    EXPECT_EQ(canvas.bmBitsPixel, 8);
    const test::Pixels p = test::ReadBitmap(bmptmp);
    for (std::uint32_t pixel : p.rgb)
        ASSERT_EQ(pixel, test::kBlack);
    const Surface s = ReadSurface(Edit());
    for (std::uint32_t pixel : s.pixels)
        ASSERT_EQ(pixel, test::kBlack);
    // Later paints show the canvas and never make it again.
    const HBITMAP first = bmptmp;
    InvalidateRect(Edit(), nullptr, FALSE);
    Pump();
    EXPECT_EQ(bmptmp, first);
}

TEST_F(Program, ShowStereogramBeforeAnyIsMadeShowsTheBitmapAsCreated) {
    // A tool is pressed first, so that finding none afterwards shows that the command let go of
    // it.
    PressButton(toolOval);
    Command(kShowStereogram);
    EXPECT_EQ(firsttime, VIEW_STEREO);
    EXPECT_EQ(checktype(), toolNone);
    ExpectShows(Edit(), bmpout);
}

TEST_F(Program, MakeStereogramShowsTheResultAndDeselectsTheTool) {
    test::FillBitmap(bmptmp, {100, 100, 300, 200}, RGB(200, 200, 200));
    PressButton(toolBox);
    Command(kMakeStereogram);
    EXPECT_EQ(firsttime, VIEW_STEREO);
    EXPECT_EQ(checktype(), toolNone);
    EXPECT_STREQ(StatusString, "Click on an option to retrieve the drawing box");
    EXPECT_EQ(GetCapture(), 0);
    ExpectShows(Edit(), bmpout);
    // Black and white dots, and the two focal squares on top.
    const test::Pixels p = test::ReadBitmap(bmpout);
    int white = 0;
    for (std::uint32_t pixel : p.rgb) {
        ASSERT_TRUE(pixel == test::kBlack || pixel == test::kWhite);
        // The comparison adds 1 for a white pixel and 0 for a black one. Of 307200 pixels, between
        // 102400 and 204800 must be white, which rules out a blank picture without fixing the
        // random dots.
        white += pixel == test::kWhite;
    }
    EXPECT_GT(white, 640 * 480 / 3);
    EXPECT_LT(white, 640 * 480 * 2 / 3);
    // Two points in each square, with the pairs 100 pixels apart.
    for (int x : {267, 272, 367, 372})
        EXPECT_EQ(p.at(x, 9), test::kBlack);
}

TEST_F(Program, ARepaintWhileTheStereogramIsShownShowsItAgain) {
    Command(kMakeStereogram);
    // The canvas turns white behind the stereogram, so a repaint that took the wrong bitmap would
    // show.
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(255, 255, 255));
    InvalidateRect(Edit(), nullptr, TRUE);
    Pump();
    EXPECT_EQ(firsttime, VIEW_STEREO);
    ExpectShows(Edit(), bmpout);
    PressButton(toolOval);
    Pump();
    EXPECT_EQ(firsttime, VIEW_DEPTH);
    ExpectShows(Edit(), bmptmp);
}

TEST_F(Program, ScrollCodesMoveTheViewWithinItsLimits) {
    SetClientSize(500, 400);
    RECT outer;
    GetWindowRect(Edit(), &outer);
    // The table below is worked out from this outer size, so the test stops if the layout gives
    // another.
    const short w = static_cast<short>(outer.right - outer.left); // 409
    const short h = static_cast<short>(outer.bottom - outer.top); // 370
    ASSERT_EQ(w, 409);
    ASSERT_EQ(h, 370);
    // A line step is 5 and a page is the window's outer size. Offsets may run to 650 - 409 = 241
    // across, 10 past the canvas's own end at 231. A line step right is taken from 241, giving
    // 246, but refused from 242; one to the left is refused from 4, as it would pass zero. Pages
    // stop at the limits: 0 + 409 is cut to 241, while -251 + 370 = 119 lies below the limit of
    // 120 and stays.
    struct Case {
        UINT bar;
        WPARAM code;
        short from, to;
        LPARAM thumb = 0;
    } cases[] = {
        {WM_HSCROLL, SB_LINELEFT, 5, 0},
        {WM_HSCROLL, SB_LINELEFT, 4, 4},
        {WM_HSCROLL, SB_LINERIGHT, 650 - 409, 650 - 409 + 5}, // the limit itself still steps
        {WM_HSCROLL, SB_LINERIGHT, 650 - 409 + 1, 650 - 409 + 1},
        {WM_HSCROLL, SB_PAGELEFT, 409, 0},
        {WM_HSCROLL, SB_PAGELEFT, 408, 0},
        {WM_HSCROLL, SB_PAGERIGHT, 650 - 818, 650 - 409},
        {WM_HSCROLL, SB_PAGERIGHT, 0, 650 - 409},
        {WM_HSCROLL, SB_THUMBPOSITION, 0, 123, 123},
        {WM_HSCROLL, SB_THUMBTRACK, 3, 3, 123},
        {WM_HSCROLL, SB_LEFT, 30, 0},
        {WM_HSCROLL, SB_RIGHT, 0, 650 - 409},
        {WM_HSCROLL, SB_ENDSCROLL, 30, 30},
        {WM_VSCROLL, SB_LINEUP, 5, 0},
        {WM_VSCROLL, SB_LINEDOWN, 490 - 370, 490 - 370 + 5},
        {WM_VSCROLL, SB_LINEDOWN, 490 - 370 + 1, 490 - 370 + 1},
        {WM_VSCROLL, SB_PAGEUP, 369, 0},
        {WM_VSCROLL, SB_PAGEDOWN, 490 - 740, 490 - 370},
        {WM_VSCROLL, SB_PAGEDOWN, 490 - 741, 490 - 741 + 370},
        {WM_VSCROLL, SB_BOTTOM, 0, 490 - 370},
    };
    for (const Case& c : cases) {
        // A reference to the offset that this bar moves, so one loop serves both directions.
        short& offset = c.bar == WM_HSCROLL ? relx : rely;
        relx = rely = 0;
        offset = c.from;
        SendMessage(Edit(), c.bar, c.code, c.thumb);
        EXPECT_EQ(offset, c.to) << (c.bar == WM_HSCROLL ? "H" : "V") << c.code << " from "
                                << c.from;
        if (c.code != SB_THUMBTRACK) {
            // The bar's range ends with the canvas, so the bar stops before the offset does: at
            // offset 246 it reads 640 - 409 = 231.
            EXPECT_EQ(GetScrollPos(Edit(), c.bar == WM_HSCROLL ? SB_HORZ : SB_VERT),
                      std::min<int>(offset, c.bar == WM_HSCROLL ? 640 - w : 480 - h));
        }
    }
}

TEST_F(Program, TheViewFollowsTheScrollOffsets) {
    SetClientSize(500, 400);
    test::FillBitmap(bmptmp, {100, 50, 101, 51}, RGB(77, 77, 77));
    // One step right makes relx 100, so window point (0, 5) shows canvas point (100, 50), the only
    // pixel with grey 77, or 0x4D.
    relx = 95;
    rely = 45;
    SendMessage(Edit(), WM_HSCROLL, SB_LINERIGHT, 0);
    Pump();
    EXPECT_EQ(ReadSurface(Edit()).at(0, 5), 0x4D4D4Du);
}

// The wheel over the view steps it by the scroll bars' line steps, up to the
// same limit of 10 pixels past their range, and shows the canvas there.
TEST_F(Program, TheWheelScrollsTheViewByLineSteps) {
    SetClientSize(500, 400); // an outer size of 409 x 370
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(20, 20, 20));
    // Two greys that meet at (320, 240) give the picture an edge, without which a wrong offset
    // would look the same.
    test::FillBitmap(bmptmp, {0, 0, 320, 240}, RGB(90, 90, 90));
    using platform::seam::Wheel;
    // A wheel notch is 120, and a negative turn scrolls down: three notches of 5 pixels give 15,
    // and one back gives 10. With Shift the same steps go to relx.
    Wheel(Edit(), 100, 100, -3 * 120);
    Pump();
    EXPECT_EQ(rely, 15);
    EXPECT_EQ(GetScrollPos(Edit(), SB_VERT), 15);
    Wheel(Edit(), 100, 100, 120);
    Pump();
    EXPECT_EQ(rely, 10);
    Wheel(Edit(), 100, 100, -2 * 120, platform::seam::kShift);
    Pump();
    EXPECT_EQ(relx, 10);
    EXPECT_EQ(rely, 10);
    ExpectShows(Edit(), bmptmp);
    // far down: the last step is the one from the limit 490 - 370 itself
    Wheel(Edit(), 100, 100, -40 * 120);
    Pump();
    // From 10, 22 steps reach 120 and one more is taken there, giving 125; the other 17 notches do
    // nothing.
    EXPECT_EQ(rely, 490 - 370 + 5);
    EXPECT_EQ(GetScrollPos(Edit(), SB_VERT), 480 - 370);
    ExpectShows(Edit(), bmptmp);
}

TEST_F(Program, TheStereogramIgnoresTheScrollBars) {
    SetClientSize(500, 400);
    Command(kMakeStereogram);
    // Both ways of scrolling are tried, as either could move the offsets on its own.
    SendMessage(Edit(), WM_HSCROLL, SB_LINERIGHT, 0);
    platform::seam::Wheel(Edit(), 100, 100, -120);
    Pump();
    EXPECT_EQ(relx, 0);
    EXPECT_EQ(rely, 0);
}

} // namespace
