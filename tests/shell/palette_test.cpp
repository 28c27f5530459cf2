// Clicks and drags on the height gauges and the tool palette.
#include "common/globals.h"
#include "editor/miscmain.h"
#include "tests/shell/program.h"

namespace {

using platform::seam::Click;
using platform::seam::MouseDown;
using platform::seam::MouseMove;
using platform::seam::MouseUp;
using test::Program;

// The clicked row is the level itself, from 0 to 254. The left gauge sets ary1 and marks the drag
// as 2, the right one sets ary and marks it as 1.
TEST_F(Program, GaugeClicksSetTheLevelOfTheirZone) {
    struct Case {
        int x, y;
        short ary, ary1, buttondown;
    } cases[] = {
        {17, 100, 50, 100, 2}, // the ramp up to x = 17 belongs to the left gauge
        {18, 100, 100, 10, 1}, {40, 254, 254, 10, 1},
        {41, 100, 50, 10, 0}, // past the gauges: the palette, where no tool lies
        {20, 255, 50, 10, 0}, // below the gauges
    };
    for (const Case& c : cases) {
        // The old levels are set along with the new ones, so that no arrow from the case before
        // still counts as moved.
        ary = oldary = 50;
        ary1 = oldary1 = 10;
        buttondown = 0;
        MouseDown(Main(), c.x, c.y);
        Pump();
        EXPECT_EQ(ary, c.ary) << c.x << "," << c.y;
        EXPECT_EQ(ary1, c.ary1) << c.x << "," << c.y;
        EXPECT_EQ(buttondown, c.buttondown) << c.x << "," << c.y;
        MouseUp(Main(), c.x, c.y);
        Pump();
        EXPECT_EQ(buttondown, 0);
        EXPECT_EQ(checktype(), toolNone);
    }
}

// A click at row 255 is ignored, but a drag that began on the gauge goes on below it, with the
// level held at 255.
TEST_F(Program, DraggingPastTheGaugeHoldsTheLevelAt255) {
    MouseDown(Main(), 25, 240);
    for (int y : {250, 300, 400})
        MouseMove(Main(), 25, y);
    Pump();
    EXPECT_EQ(ary, 255);
    // oldary follows only when the arrow is painted, so this also shows that the paint took place
    // at the limit.
    EXPECT_EQ(oldary, 255); // painted there
    MouseUp(Main(), 25, 400);
    Pump();
}

// The move with Shift ends the drag without setting its own level, and the next plain move does
// not resume it. The level therefore stays at the 100 of the press, not 120 or 140.
TEST_F(Program, ShiftWhileDraggingEndsTheDrag) {
    MouseDown(Main(), 5, 100);
    MouseMove(Main(), 5, 120, platform::seam::kShift);
    MouseMove(Main(), 5, 140);
    Pump();
    EXPECT_EQ(buttondown, 0);
    EXPECT_EQ(ary1, 100);
    MouseUp(Main(), 5, 140);
    Pump();
}

TEST_F(Program, ChoosingAToolTwiceChangesNothingMore) {
    Click(Main(), 37, 332); // the oval button's lower-right corner still hits it
    Pump();
    EXPECT_EQ(checktype(), toolOval);
    EXPECT_EQ(hitoval, SRCINVERT);
    EXPECT_STREQ(StatusString, "Drag mouse to create an oval");
    const platform::seam::Surface once = platform::seam::ReadSurface(Main());
    // Emptied, so that a prompt written again by the second click would show.
    StatusText(Main(), "");
    Pump();
    Click(Main(), 20, 310);
    Pump();
    EXPECT_EQ(checktype(), toolOval);
    EXPECT_STREQ(StatusString, "");
    // The chosen button shows inverted against the background, the others as drawn.
    const platform::seam::Surface twice = platform::seam::ReadSurface(Main());
    // Only the buttons are compared, since the status line differs on purpose.
    for (int y = 300; y < 398; ++y)
        for (int x = 5; x < 70; ++x)
            ASSERT_EQ(once.at(x, y), twice.at(x, y)) << x << "," << y;
}

// SRCINVERT combines the button's picture with what lies under it by exclusive or. Under it is the
// freshly erased background, so each pixel turns into itself xor that colour: on white, black
// becomes white.
TEST_F(Program, TheChosenButtonShowsInverted) {
    const platform::seam::Surface before = platform::seam::ReadSurface(Main());
    Click(Main(), 40, 340); // text
    Pump();
    EXPECT_EQ(checktype(), toolText);
    const platform::seam::Surface after = platform::seam::ReadSurface(Main());
    const std::uint32_t background = before.at(75, 320); // the erased window
    // The text button's 32 by 32 picture, with its upper-left corner at (38, 333).
    for (int y = 333; y < 365; ++y)
        for (int x = 38; x < 70; ++x)
            ASSERT_EQ(after.at(x, y), (before.at(x, y) ^ background) & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(after.at(10, 310), before.at(10, 310)); // the oval button stays as drawn
}

// The points lie on the buttons' edges: x = 37 still belongs to the left column and x = 38 to the
// right one. Each click also starts from the tool chosen before it, so switching is covered too.
TEST_F(Program, EachButtonChoosesItsTool) {
    struct Case {
        int x, y, tool;
        const char* prompt;
    } cases[] = {
        {5, 300, toolOval, "Drag mouse to create an oval"},
        {38, 300, toolBox, "Drag mouse to create a box"},
        {37, 365, toolPoly, "Drag mouse to create sides of a closed polygon"},
        {70, 333, toolText, "Click mouse on drawing window to get a text entry box"},
        {5, 398, toolCross, "Drag mouse to create Cut/Copy Box"},
    };
    for (const Case& c : cases) {
        Click(Main(), c.x, c.y);
        Pump();
        EXPECT_EQ(checktype(), c.tool);
        EXPECT_STREQ(StatusString, c.prompt);
    }
}

// A non-zero pnum stands for a polygon under way. Changing the tool then is refused, while the
// gauges take clicks as usual.
TEST_F(Program, PaletteClicksWaitForAnOpenPolygon) {
    pnum = 2;
    Click(Main(), 10, 310);
    Click(Main(), 5, 150);
    Pump();
    EXPECT_EQ(checktype(), toolNone);
    EXPECT_EQ(ary1, 150); // the gauges still work
}

// Without a chosen tool there is no prompt to remove, so text from elsewhere must survive.
TEST_F(Program, DeselectingEmptiesTheStatusLineOnlyWhenAToolWasChosen) {
    StatusText(Main(), "kept");
    PressButton(toolNone);
    EXPECT_STREQ(StatusString, "kept");
    PressButton(toolBox);
    PressButton(toolNone);
    EXPECT_EQ(checktype(), toolNone);
    EXPECT_STREQ(StatusString, "");
}

TEST_F(Program, LeavingTheCutBoxForADrawingToolDropsItsBox) {
    PressButton(toolCross);
    CutRect = RECT{10, 10, 50, 40};
    PressButton(toolNone);
    EXPECT_EQ(CutRect.right, 50); // deselecting keeps the box
    PressButton(toolCross);
    PressButton(toolOval);
    // The or of the four coordinates is 0 only if each of them is 0.
    EXPECT_EQ(CutRect.left | CutRect.top | CutRect.right | CutRect.bottom, 0);
}

// The view changes for a real tool only, neither for toolNone nor for an unknown number. It must
// change even when the tool is already chosen, so the switch may not depend on a change of tool.
TEST_F(Program, ChoosingAToolBringsTheDepthPictureBack) {
    firsttime = VIEW_STEREO;
    PressButton(toolNone);
    EXPECT_EQ(firsttime, VIEW_STEREO);
    PressButton(9); // no such tool: nothing is chosen
    EXPECT_EQ(firsttime, VIEW_STEREO);
    PressButton(toolBox);
    EXPECT_EQ(firsttime, VIEW_DEPTH);
    firsttime = VIEW_STEREO;
    PressButton(toolBox); // already chosen, and still brings it back
    EXPECT_EQ(firsttime, VIEW_DEPTH);
}

} // namespace
