// "Make Stereogram" in a main window too small to give the edit window any
// size: the synthesis waits for the edit window's first paint with a size,
// but the capture and the wait cursor do not wait with it.
#include "common/globals.h"
#include "resources/menu.h"
#include "tests/shell/program.h"

namespace {

using test::Program;

TEST_F(Program, MakeStereogramWithoutAnEditWindowLeavesNoCaptureOrWaitCursor) {
    SetClientSize(80, 25);
    Pump();
    RECT edit;
    GetClientRect(Edit(), &edit);
    ASSERT_TRUE(edit.right <= 0 || edit.bottom <= 0);
    Command(IDM_MAKERDS);
    Pump();
    EXPECT_EQ(GetCapture(), 0);
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_EQ(SetCursor(arrow), arrow) << "the wait cursor stays";
    EXPECT_EQ(firsttime, VIEW_GENERATE); // still to come
    SetClientSize(800, 600);
    Pump();
    EXPECT_EQ(firsttime, VIEW_STEREO);
    EXPECT_EQ(GetCapture(), 0);
}

} // namespace
