// A drag on a height gauge follows the pointer only over the main window
// itself: moves over the edit window are the edit window's, and only a
// release over the main window ends the drag.
#include "common/globals.h"
#include "tests/shell/program.h"

namespace {

using platform::seam::MouseDown;
using platform::seam::MouseMove;
using platform::seam::MouseUp;
using test::Program;

TEST_F(Program, GaugeDragIgnoresMovesAndReleasesOverTheEditWindow) {
    RECT edit;
    GetWindowRect(Edit(), &edit);
    POINT over{static_cast<short>(edit.left + 10), 0};
    ScreenToClient(Main(), &over);
    POINT top{0, edit.top};
    ScreenToClient(Main(), &top);
    const int y = 200;
    ASSERT_GT(y, top.y); // (over.x, 200) lies on the edit window
    MouseDown(Main(), 25, 100);
    Pump();
    ASSERT_EQ(buttondown, 1);
    const short level = ary;
    MouseMove(Main(), over.x, y);
    MouseUp(Main(), over.x, y);
    Pump();
    EXPECT_EQ(ary, level);
    EXPECT_EQ(buttondown, 1); // only a release over the main window ends the drag
}

} // namespace
