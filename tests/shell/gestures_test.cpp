// The gestures of the edit window, message by message: what each press, move
// and release records, and what starts nothing.
#include "common/globals.h"
#include "editor/child.h"
#include "editor/gestures.h"
#include "editor/miscmain.h"
#include "resources/menu.h"
#include "tests/shell/drawing.h"
#include <cstring>

namespace {

using test::Drawing;

// One message of a gesture: the pointer position sent, then the globals expected right after it,
// as anchor, edge and old pairs. An anchor of zero means that no gesture is under way.
struct Step {
    UINT msg;
    short x, y;
    short markx, marky, edgex, edgey, oldx, oldy;
};

// Sends the steps one by one with no Pump between them, so the values checked come from the
// messages and not from a paint. Clearing object before each step means that, after the call, it
// tells whether the last step asked for a drawing. The capture must be held from the press until
// the release.
void Play(Drawing& d, const Step* steps, std::size_t count, const char* what) {
    for (std::size_t i = 0; i < count; ++i) {
        const Step& s = steps[i];
        object = 0;
        if (s.msg == WM_LBUTTONDOWN) d.Press(s.x, s.y);
        if (s.msg == WM_MOUSEMOVE) d.Drag(s.x, s.y);
        if (s.msg == WM_LBUTTONUP) d.Release(s.x, s.y);
        const std::string at = std::string(what) + " step " + std::to_string(i);
        EXPECT_EQ(markx, s.markx) << at;
        EXPECT_EQ(marky, s.marky) << at;
        EXPECT_EQ(edgex, s.edgex) << at;
        EXPECT_EQ(edgey, s.edgey) << at;
        EXPECT_EQ(oldx, s.oldx) << at;
        EXPECT_EQ(oldy, s.oldy) << at;
        EXPECT_EQ(GetCapture(), s.msg == WM_LBUTTONUP ? 0 : ChldWnd->hWnd) << at;
    }
}

// The edge pair is the distance from the press on each axis, whichever way the pointer went: (260,
// 170) less (200, 150) gives 60, 20. The old pair is no running maximum: it stays 60, 20 while the
// shape shrinks to 30, 10, yet the next move sets it to 50, 50.
TEST_F(Drawing, OvalAndBoxGrowAboutThePressPoint) {
    const Step steps[] = {
        {WM_LBUTTONDOWN, 200, 150, 200, 150, 0, 0, 0, 0},
        {WM_MOUSEMOVE, 260, 170, 200, 150, 60, 20, 60, 20},
        {WM_MOUSEMOVE, 230, 160, 200, 150, 30, 10, 60, 20}, // shrinking keeps the old extent
        {WM_MOUSEMOVE, 150, 200, 200, 150, 50, 50, 50, 50},
        {WM_LBUTTONUP, 150, 200, 0, 0, 50, 50, 50, 50},
    };
    for (int tool : {toolOval, toolBox}) {
        PressButton(tool);
        Play(*this, steps, std::size(steps), tool == toolOval ? "oval" : "box");
        EXPECT_EQ(object, 1);
        // The final extents, 50 and 50, are laid off on both sides of the press at (200, 150).
        test::ExpectRect(rectFill, {150, 100, 250, 200});
    }
}

// For a polygon the edge pair is the pointer itself and the old pair its previous position, until
// the release puts the side's width and height there. The second side is measured from the vertex
// at (200, 120), not from the anchor, so a release at (210, 300) gives 10, 180. The anchor stays
// at the first vertex, which keeps the polygon open.
TEST_F(Drawing, PolygonSidesRunFromTheLastVertex) {
    PressButton(toolPoly);
    const Step steps[] = {
        {WM_LBUTTONDOWN, 100, 100, 100, 100, 100, 100, 0, 0},
        {WM_MOUSEMOVE, 200, 120, 100, 100, 200, 120, 100, 100},
        {WM_LBUTTONUP, 200, 120, 100, 100, 0, 0, 100, 20},    // the side's extents
        {WM_LBUTTONDOWN, 210, 300, 100, 100, 210, 300, 0, 0}, // wherever it is
        {WM_LBUTTONUP, 210, 300, 100, 100, 0, 0, 10, 180},
    };
    Play(*this, steps, std::size(steps), "polygon");
    // pnum is the index of the newest vertex in last, so two fixed sides give 2 with three entries
    // filled.
    EXPECT_EQ(pnum, 2);
    EXPECT_EQ(last[0].x, 100);
    EXPECT_EQ(last[1].x, 200);
    EXPECT_EQ(last[1].y, 120);
    EXPECT_EQ(last[2].x, 210);
    EXPECT_EQ(last[2].y, 300);
}

TEST_F(Drawing, CutBoxFollowsThePointerAndStays) {
    PressButton(toolCross);
    const Step steps[] = {
        {WM_LBUTTONDOWN, 50, 60, 50, 60, 0, 0, 0, 0},
        {WM_MOUSEMOVE, 20, 100, 50, 60, 0, 0, 0, 0},
        {WM_LBUTTONUP, 20, 100, 0, 0, 0, 0, 0, 0},
    };
    Play(*this, steps, std::size(steps), "cut box");
    EXPECT_EQ(object, 0) << "the release commits nothing";
    // The drag went from x 50 back to 20, and the rectangle still comes out with left below right.
    test::ExpectRect(CutRect, {20, 60, 50, 100});
}

// Since a zero anchor stands for no gesture, a press on row or column 0 is moved to 1. Distances
// follow the moved anchor, hence 39 for a drag to 40.
TEST_F(Drawing, APressOnTheTopRowOrLeftColumnStartsAtOne) {
    PressButton(toolOval);
    Press(0, 0);
    EXPECT_EQ(markx, 1);
    EXPECT_EQ(marky, 1);
    Drag(40, 30);
    EXPECT_EQ(markx, 1) << "the gesture goes on";
    EXPECT_EQ(edgex, 39);
    Release(40, 30);
    PressButton(toolPoly);
    Press(0, 57);
    EXPECT_EQ(last[0].x, 1);
    EXPECT_EQ(last[0].y, 57);
}

TEST_F(Drawing, ShiftCtrlOrASecondButtonStartNothing) {
    const test::TextBoxAnswers cancel("", false);
    for (WPARAM extra : {MK_SHIFT, MK_CONTROL, MK_RBUTTON, MK_MBUTTON}) {
        for (int tool : {toolOval, toolPoly, toolCross, toolText}) {
            PressButton(tool);
            object = 0;
            Press(100, 100, MK_LBUTTON | extra);
            EXPECT_EQ(GetCapture(), Edit());
            Drag(150, 150, MK_LBUTTON | extra);
            EXPECT_EQ(markx, 0) << tool << " " << extra;
            EXPECT_EQ(object, 0) << tool << " " << extra;
            // The one `cancel` object serves several rounds, so the release is judged by the
            // difference in the count.
            const int shown = test::TextBoxAnswers::answered();
            Release(150, 150, extra);
            EXPECT_EQ(GetCapture(), 0);
            EXPECT_EQ(pnum, 0) << "no vertex without a side";
            // The text box opens on the release even with these keys or buttons held, which is why
            // a cancelling answer stands ready.
            EXPECT_EQ(test::TextBoxAnswers::answered() - shown, tool == toolText ? 1 : 0);
        }
    }
}

TEST_F(Drawing, AReleaseWithoutADraggedSideFixesNoVertex) {
    PressButton(toolPoly);
    Press(100, 100);
    Drag(200, 100);
    Release(200, 100);
    // The shifted press records no side, so its release has nothing to fix and pnum stays at 1.
    Press(200, 150, MK_LBUTTON | MK_SHIFT);
    Release(200, 150, MK_SHIFT);
    EXPECT_EQ(pnum, 1);
    EXPECT_EQ(markx, 100) << "the polygon stays open";
    // the pointer on the left column before the first side is fixed
    markx = marky = pnum = 0;
    Press(50, 50);
    Pump();
    Drag(0, 80);
    Pump();
    EXPECT_EQ(pnum, 0);
}

// Both axes must be within two pixels. A release at (102, 98) closes the polygon, snaps the last
// vertex to (100, 100) and clears the anchor; one at (103, 100) is kept as it is and leaves the
// polygon open. Either way the side counts, so pnum is 3.
TEST_F(Drawing, APolygonClosesWithinTwoPixelsOfItsFirstVertex) {
    PressButton(toolPoly);
    struct Case {
        short dx, dy;
        bool closes;
    } cases[] = {{2, -2, true}, {-2, 2, true},  {0, 0, true},  {1, -2, true},
                 {3, 0, false}, {0, -3, false}, {3, 3, false}, {-3, 1, false}};
    for (const Case& c : cases) {
        // Each case leaves its polygon open or still without a centre, so the state is cleared by
        // hand before the next.
        markx = marky = pnum = drawcenter = 0;
        Press(100, 100);
        Drag(200, 100);
        Release(200, 100);
        Press(200, 200);
        Release(200, 200);
        Press(150, 150);
        Drag(100 + c.dx, 100 + c.dy);
        Release(100 + c.dx, 100 + c.dy);
        EXPECT_EQ(pnum, 3) << c.dx << "," << c.dy;
        EXPECT_EQ(markx == 0, c.closes) << c.dx << "," << c.dy;
        EXPECT_EQ(last[3].x, c.closes ? 100 : 100 + c.dx) << c.dx << "," << c.dy;
        EXPECT_EQ(last[3].y, c.closes ? 100 : 100 + c.dy) << c.dx << "," << c.dy;
    }
}

// The release falls on the first vertex itself, so the polygon closes at once. The paint that Pump
// runs then sets drawcenter, and from there the next press is taken as the centre.
TEST_F(Drawing, ASingleVertexPolygonWaitsForItsCentre) {
    PressButton(toolPoly);
    Press(50, 50);
    Release(50, 50);
    EXPECT_EQ(pnum, 1);
    EXPECT_EQ(markx, 0);
    Pump();
    EXPECT_EQ(drawcenter, 1);
    Drag(80, 90);
    EXPECT_EQ(edgex, 0) << "moves are ignored while the centre is awaited";
    Press(300, 200);
    // The centre goes into the old pair; the anchor stays zero, so the release that follows has no
    // gesture to end.
    EXPECT_EQ(oldx, 300);
    EXPECT_EQ(oldy, 200);
    EXPECT_EQ(object, 1);
    Pump();
    EXPECT_EQ(drawcenter, 0);
    EXPECT_EQ(pnum, 0);
    Release(300, 200);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(markx, 0) << "the centre click starts no new polygon";
}

// The zigzag at y 200 and 300 keeps each vertex far from (10, 10), so nearness cannot close the
// polygon, just the count. The 49th release, at (608, 300), is replaced by the first vertex.
TEST_F(Drawing, TheFiftiethVertexClosesThePolygon) {
    PressButton(toolPoly);
    Press(10, 10);
    for (short i = 1; i <= 49; ++i) {
        const short x = static_cast<short>(20 + 12 * i), y = static_cast<short>(i % 2 ? 300 : 200);
        Drag(x, y);
        Release(x, y);
        EXPECT_EQ(pnum, i);
        EXPECT_EQ(markx == 0, i == 49) << i;
        if (i < 49) Press(x, y);
    }
    EXPECT_EQ(last[48].x, 20 + 12 * 48);
    EXPECT_EQ(last[49].x, 10);
    EXPECT_EQ(last[49].y, 10);
    Pump();
    EXPECT_EQ(drawcenter, 1);
}

TEST_F(Drawing, TheTextBoxOpensOnAClickAndOnlyOkMakesTextPending) {
    PressButton(toolText);
    {
        const test::TextBoxAnswers ok("", true);
        Press(100, 100);
        EXPECT_EQ(markx, 0);
        Release(100, 100);
        EXPECT_EQ(test::TextBoxAnswers::answered(), 1);
        EXPECT_EQ(drawtext, 1) << "OK with an empty field";
        EXPECT_EQ(GetCapture(), 0);
    }
    // No paint has used up the pending text, so it is cleared here for the cancelled case to show
    // that it sets nothing.
    drawtext = 0;
    {
        const test::TextBoxAnswers cancel("typed, then cancelled", false);
        Press(100, 100);
        Release(100, 100);
        EXPECT_EQ(drawtext, 0);
        EXPECT_STREQ(TextString, "typed, then cancelled");
    }
}

TEST_F(Drawing, NoInputReachesAGestureWhileTheStereogramIsShown) {
    PressButton(toolOval);
    // Set after the tool is chosen, because choosing one brings the depth view back.
    firsttime = VIEW_STEREO;
    Press(100, 100);
    EXPECT_EQ(GetCapture(), 0);
    Drag(150, 150);
    Release(150, 150);
    EXPECT_EQ(markx, 0);
    EXPECT_EQ(object, 0);
}

} // namespace

namespace {

TEST_F(Drawing, AnOvalDrawnWithTheMouseAsAUserDrawsIt) {
    using platform::seam::MouseDown;
    using platform::seam::MouseMove;
    using platform::seam::MouseUp;
    PressButton(toolOval);
    MouseDown(Edit(), 200, 150);
    Pump();
    EXPECT_EQ(GetCapture(), Edit());
    MouseMove(Edit(), 250, 170);
    Pump();
    MouseMove(Edit(), 300, 200);
    Pump();
    MouseUp(Edit(), 300, 200);
    Pump();
    EXPECT_EQ(GetCapture(), 0);
    const test::Pixels p = test::ReadBitmap(bmptmp);
    // The extents are 100 and 50, so the oval spans x 100 to 300: x 105 lies just inside its rim
    // and x 99 just outside.
    EXPECT_EQ(test::Grey(p.at(200, 150)), 19);
    EXPECT_EQ(test::Grey(p.at(105, 150)), 51);
    EXPECT_EQ(test::Grey(p.at(99, 150)), 0);
}

TEST_F(Drawing, APaintAskedToDrawWithoutAToolDrawsNothing) {
    // With a grey of 90 under it, a shape drawn in black would show up too.
    test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(90, 90, 90));
    const test::Pixels before = test::ReadBitmap(bmptmp);
    rectFill = RECT{10, 10, 300, 300};
    object = 1;
    InvalidateRect(Edit(), nullptr, FALSE);
    Pump();
    EXPECT_EQ(object, 0);
    EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, before.rgb);
}

} // namespace
