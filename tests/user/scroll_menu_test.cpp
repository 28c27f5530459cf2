/*
 * Drives scroll bars and menus through the platform's test seam, as a user would with mouse and
 * wheel, and checks the messages that reach the windows. The scroll tests start from a main window
 * with an edit child that has both bars; they act, pump the queue and compare the recorded codes
 * and positions. The menu tests register a table as a resource, create a window whose class names
 * it, and then choose items or change their state. Window and menu handles are tied together: a
 * menu stops answering once its window is destroyed.
 */
#include "tests/support/recorder.h"
#include "tests/user/window_fixtures.h"
#include <gtest/gtest.h>

using namespace platform;

namespace {

using ScrollBars = test::WindowWithBars;

TEST_F(ScrollBars, UserActionsBecomeScrollCodes) {
    seam::Scroll(edit, SB_VERT, seam::ScrollAction::LineDown);
    seam::Scroll(edit, SB_VERT, seam::ScrollAction::PageUp);
    seam::Scroll(edit, SB_VERT, seam::ScrollAction::Bottom);
    // Both stops of the drag are tracked, 10 and then 25; the release reports the last one again
    // as SB_THUMBPOSITION, and SB_ENDSCROLL closes the action with position 0.
    seam::DragThumb(edit, SB_HORZ, {10, 25});
    seam::PumpUntilIdle();
    using C = std::vector<std::pair<WPARAM, short>>;
    EXPECT_EQ(codes(WM_VSCROLL), (C{{SB_LINEDOWN, 0},
                                    {SB_ENDSCROLL, 0},
                                    {SB_PAGEUP, 0},
                                    {SB_ENDSCROLL, 0},
                                    {SB_BOTTOM, 0},
                                    {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(
        codes(WM_HSCROLL),
        (C{{SB_THUMBTRACK, 10}, {SB_THUMBTRACK, 25}, {SB_THUMBPOSITION, 25}, {SB_ENDSCROLL, 0}}));
    // The thumb stays where the program put it until the program moves it.
    EXPECT_EQ(GetScrollPos(edit, SB_HORZ), 0);
}

// Each whole notch of the wheel is a line step of the nearest window under
// the pointer whose bar is shown; Shift turns it across.
TEST_F(ScrollBars, TheWheelStepsTheBarOfTheWindowUnderThePointer) {
    using C = std::vector<std::pair<WPARAM, short>>;
    // A child of the edit window with no bars of its own, so a wheel turn over it has to be passed
    // up to the edit window's bar.
    const HWND inner = r.create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, edit);
    seam::PumpUntilIdle();
    // A notch is 120 units, negative towards the user. One turn of 240 gives two SB_LINEUP but a
    // single SB_ENDSCROLL, while two turns of -60 make one SB_LINEDOWN between them. The main
    // window has no bars, and the turn is not handed down to its child.
    const struct {
        const char* what;
        HWND over;
        std::vector<int> turns;
        unsigned modifiers;
        C vertical, horizontal;
    } cases[] = {
        {"a notch towards the user", edit, {-120}, 0, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}, {}},
        {"two notches away at once",
         edit,
         {240},
         0,
         {{SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_ENDSCROLL, 0}},
         {}},
        {"half notches add up", edit, {-60, -60}, 0, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}, {}},
        {"with Shift", edit, {-120}, seam::kShift, {}, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
        {"over a child without bars", inner, {120}, 0, {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}, {}},
        {"over a window without bars", main, {120}, 0, {}, {}},
    };
    for (const auto& c : cases) {
        r.clear();
        // The whole set of turns goes in before the queue is pumped, so the half notches are
        // judged by their joint result.
        for (int turn : c.turns)
            seam::Wheel(c.over, 30, 30, turn, c.modifiers);
        seam::PumpUntilIdle();
        EXPECT_EQ(codes(WM_VSCROLL), c.vertical) << c.what;
        EXPECT_EQ(codes(WM_HSCROLL), c.horizontal) << c.what;
        for (const Seen& s : r.only(WM_VSCROLL))
            EXPECT_EQ(s.hwnd, edit) << c.what;
    }
}

// A hidden bar takes no wheel, nor does any bar while the mouse is captured:
// a drag keeps its view.
TEST_F(ScrollBars, TheWheelLeavesHiddenBarsAndCapturedDragsAlone) {
    ShowScrollBar(edit, SB_VERT, FALSE);
    seam::Wheel(edit, 30, 30, -120);
    seam::PumpUntilIdle();
    EXPECT_TRUE(r.only(WM_VSCROLL).empty());
    ShowScrollBar(edit, SB_VERT, TRUE);
    SetCapture(edit);
    seam::Wheel(edit, 30, 30, -120);
    seam::Wheel(edit, 30, 30, -120, seam::kShift);
    seam::PumpUntilIdle();
    EXPECT_TRUE(r.only(WM_VSCROLL).empty());
    EXPECT_TRUE(r.only(WM_HSCROLL).empty());
    ReleaseCapture();
    seam::Wheel(edit, 30, 30, -120);
    seam::PumpUntilIdle();
    // One SB_LINEDOWN and one SB_ENDSCROLL. Were the notches turned during capture kept for later,
    // there would be more.
    EXPECT_EQ(r.only(WM_VSCROLL).size(), 2u);
}

TEST_F(ScrollBars, SetScrollPosClampsTheThumbOnly) {
    // SetScrollPos returns the position it replaces, here the initial 0. The fixture's range is 0
    // to 340, so 345 is stored as 340.
    EXPECT_EQ(SetScrollPos(edit, SB_HORZ, 345, TRUE), 0);
    EXPECT_EQ(GetScrollPos(edit, SB_HORZ), 340);
    // Narrowing the range moves a thumb that now lies outside it: 340 becomes 10. Below, -20 is
    // held at the lower end, -10, and the call returns the old 10.
    SetScrollRange(edit, SB_HORZ, -10, 10, TRUE);
    EXPECT_EQ(GetScrollPos(edit, SB_HORZ), 10);
    EXPECT_EQ(SetScrollPos(edit, SB_HORZ, -20, TRUE), 10);
    EXPECT_EQ(GetScrollPos(edit, SB_HORZ), -10);
}

// The main window's paint sets the bars at every paint: unchanged calls must
// leave the edit window's surface alone, a real change resizes its client.
TEST_F(ScrollBars, OnlyRealChangesTouchTheClientArea) {
    RECT before;
    GetClientRect(edit, &before);
    ShowScrollBar(edit, SB_HORZ, TRUE);
    SetScrollRange(edit, SB_HORZ, 0, 340, TRUE);
    // An empty range is expected to leave the vertical bar shown: no message follows, and the
    // client keeps its right edge.
    SetScrollRange(edit, SB_VERT, 0, 0, TRUE);
    seam::PumpUntilIdle();
    EXPECT_TRUE(r.seen.empty());
    ShowScrollBar(edit, SB_HORZ, FALSE);
    RECT after;
    GetClientRect(edit, &after);
    EXPECT_GT(after.bottom, before.bottom);
    EXPECT_EQ(after.right, before.right);
    // WM_SIZE is counted before the pump because it is sent from within ShowScrollBar; the paint
    // comes through the queue and is counted after it.
    EXPECT_EQ(r.only(WM_SIZE).size(), 1u);
    seam::PumpUntilIdle();
    EXPECT_EQ(r.only(WM_PAINT).size(), 1u);
}

// A flat list that describes a tree: an MF_POPUP entry opens a submenu, and the next MF_END closes
// it. The popups and the separator carry id 0, so that id names no command.
const MENUENTRY kMenu[] = {
    {MF_POPUP, 0, "File"},       {MF_STRING, 118, "New"}, {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 105, "Exit"},    {MF_END, 0, nullptr},    {MF_POPUP | MF_HELP, 0, "Help"},
    {MF_STRING, 110, "Help..."}, {MF_END, 0, nullptr},
};
// The popup is never closed by an MF_END, which makes the table malformed.
const MENUENTRY kUnclosed[] = {{MF_POPUP, 0, "File"}, {MF_STRING, 1, "New"}};

TEST(Menus, ClassMenuItemsPostTheirIds) {
    platform::AddResource(ResourceType::Menu, "Test_Menu", {kMenu, sizeof kMenu});
    Recorder r{CS_HREDRAW | CS_VREDRAW, 0, "test_menu"}; // names are case-blind
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    seam::PumpUntilIdle();
    r.clear();
    EXPECT_TRUE(seam::ChooseMenuItem(h, 105));
    EXPECT_TRUE(seam::ChooseMenuItem(h, 110));
    EXPECT_FALSE(seam::ChooseMenuItem(h, 999));
    MSG m;
    // Taking the first command by hand shows that it was posted, not sent. It must then be
    // dispatched here, or the recorder would miss it and count one command below instead of two;
    // the pump delivers the other.
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE)); // through the queue
    EXPECT_EQ(m.message, WM_COMMAND);
    EXPECT_EQ(m.wParam, 105);
    DispatchMessage(&m);
    seam::PumpUntilIdle();
    const auto commands = r.only(WM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].wParam, 110);
}

const MENUENTRY kGreyedMenu[] = {
    {MF_POPUP, 0, "Edit"},
    {MF_STRING, 106, "Copy"},
    {MF_STRING | MF_GRAYED, 119, "Undo"},
    {MF_END, 0, nullptr},
};

// A greyed or disabled item sends nothing; EnableMenuItem tells the state it
// had, and -1 for what it cannot change.
TEST(Menus, GreyedItemsSendNothingUntilEnabled) {
    platform::AddResource(ResourceType::Menu, "Greyed_Menu", {kGreyedMenu, sizeof kGreyedMenu});
    Recorder r{CS_HREDRAW | CS_VREDRAW, 0, "Greyed_Menu"};
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    HWND child = r.create(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, h);
    seam::PumpUntilIdle();
    const HMENU menu = GetMenu(h);
    ASSERT_NE(menu, 0);
    EXPECT_EQ(GetMenu(child), 0);
    EXPECT_EQ(GetMenu(0), 0);
    // Chooses an item and returns the id of the WM_COMMAND it posted, or 0 if there was none. The
    // loop empties the queue of commands, so one step cannot leak into the next, and nothing is
    // dispatched.
    const auto posted = [h](UINT id) {
        seam::ChooseMenuItem(h, id);
        MSG m;
        UINT got = 0;
        while (PeekMessage(&m, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            got = static_cast<UINT>(m.wParam);
        return got;
    };
    EXPECT_EQ(posted(119), 0u);
    EXPECT_EQ(posted(106), 106u);
    // The steps share one menu and depend on their order, as each expected state is what the step
    // before left. Item 119 starts greyed, so its first call returns MF_GRAYED and its second
    // MF_ENABLED. Item 106 goes from enabled to disabled to greyed, and the refused call by
    // position must leave it greyed, so it still sends 0.
    const struct {
        UINT id, flags;
        BOOL before;
        UINT sends;
    } steps[] = {
        {119, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED, 119},
        {119, MF_BYCOMMAND | MF_ENABLED, MF_ENABLED, 119},
        {106, MF_BYCOMMAND | MF_DISABLED, MF_ENABLED, 0},
        {106, MF_BYCOMMAND | MF_GRAYED, MF_DISABLED, 0},
        {106, MF_BYPOSITION | MF_ENABLED, -1, 0},
        {999, MF_BYCOMMAND | MF_ENABLED, -1, 0},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(EnableMenuItem(menu, s.id, s.flags), s.before) << s.id << " " << s.flags;
        if (s.id != 999) {
            EXPECT_EQ(posted(s.id), s.sends) << s.id << " " << s.flags;
        }
    }
    // A handle that is merely next to a real one is refused, and so is the real one once its
    // window is gone.
    EXPECT_EQ(EnableMenuItem(static_cast<HMENU>(menu + 1), 106, MF_ENABLED), -1);
    DestroyWindow(h);
    EXPECT_EQ(EnableMenuItem(menu, 106, MF_ENABLED), -1);
}

// A check mark follows its item's command id; each call tells the state it
// found, and a bad menu, an unknown id or an item by position is refused.
TEST(Menus, CheckMarksFollowTheirItems) {
    platform::AddResource(ResourceType::Menu, "Test_Menu", {kMenu, sizeof kMenu});
    Recorder r{CS_HREDRAW | CS_VREDRAW, 0, "Test_Menu"};
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    Recorder plain;
    HWND bare = plain.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    const HMENU menu = GetMenu(h);
    ASSERT_NE(menu, 0);
    EXPECT_EQ(GetMenu(bare), 0);
    struct Case {
        HMENU menu;
        UINT id, flags;
        BOOL before;
    };
    // The rows run in order on one menu: 105 is found unchecked, then checked, and 118 is checked
    // in between without disturbing it. Id 0 is refused though popups and the separator carry it,
    // and a window handle does not pass for a menu.
    const Case cases[] = {
        {menu, 105, MF_CHECKED, MF_UNCHECKED},
        {menu, 105, MF_CHECKED, MF_CHECKED},
        {menu, 118, MF_CHECKED, MF_UNCHECKED},
        {menu, 105, MF_UNCHECKED, MF_CHECKED},
        {menu, 105, MF_UNCHECKED, MF_UNCHECKED},
        {menu, 999, MF_CHECKED, -1},
        {menu, 0, MF_CHECKED, -1},
        {menu, 1, MF_CHECKED | MF_BYPOSITION, -1},
        {h, 105, MF_CHECKED, -1},
        {0, 105, MF_CHECKED, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckMenuItem(c.menu, c.id, c.flags), c.before)
            << c.menu << " " << c.id << " " << c.flags;
    DestroyWindow(h);
    EXPECT_EQ(CheckMenuItem(menu, 118, MF_UNCHECKED), -1); // went with its window
}

TEST(Menus, MalformedTablesGiveNoMenuBar) {
    platform::AddResource(ResourceType::Menu, "Unclosed", {kUnclosed, sizeof kUnclosed});
    Recorder r{CS_HREDRAW | CS_VREDRAW, 0, "Unclosed"};
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    // A bad menu table does not stop the window from being made; it just has no item to choose.
    ASSERT_NE(h, 0);
    EXPECT_FALSE(seam::ChooseMenuItem(h, 1));
}

} // namespace
