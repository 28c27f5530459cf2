#include "tests/support/recorder.h"
#include "tests/user/window_fixtures.h"
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr WORD kF1 = 0x70; // a key that types no character

class Input : public test::WindowWithChild {
  protected:
    // The mouse messages the loop hands out, as (window, message, wParam, x, y).
    std::vector<std::tuple<HWND, UINT, WPARAM, short, short>> mouse() {
        std::vector<std::tuple<HWND, UINT, WPARAM, short, short>> out;
        for (const Seen& s : r.seen)
            if (s.msg >= WM_MOUSEMOVE && s.msg <= WM_MBUTTONUP)
                out.emplace_back(s.hwnd, s.msg, s.wParam, static_cast<short>(LOWORD(s.lParam)),
                                 static_cast<short>(HIWORD(s.lParam)));
        return out;
    }
};

TEST_F(Input, PressesCarryClientPointsAndFlags) {
    seam::MouseDown(child, 5, 6);
    seam::MouseUp(child, 5, 6);
    seam::MouseDown(main, 20, 30, seam::Button::Left, seam::kShift);
    seam::MouseUp(main, 20, 30, seam::Button::Left, seam::kShift);
    seam::MouseDown(main, 21, 31, seam::Button::Right, seam::kControl);
    seam::PumpUntilIdle();
    using M = std::tuple<HWND, UINT, WPARAM, short, short>;
    const auto got = mouse();
    std::vector<M> presses;
    for (const M& m : got)
        if (std::get<1>(m) != WM_MOUSEMOVE) presses.push_back(m);
    EXPECT_EQ(presses, (std::vector<M>{{child, WM_LBUTTONDOWN, MK_LBUTTON, 5, 6},
                                       {child, WM_LBUTTONUP, 0, 5, 6},
                                       {main, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 20, 30},
                                       {main, WM_LBUTTONUP, MK_SHIFT, 20, 30},
                                       {main, WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, 21, 31}}));
    seam::MouseUp(main, 21, 31, seam::Button::Right);
}

// While captured every mouse message goes to the capturing window, in its
// client coordinates, negative ones included.
TEST_F(Input, CaptureTakesEveryMouseMessage) {
    seam::MouseDown(child, 10, 10);
    seam::PumpUntilIdle();
    EXPECT_EQ(SetCapture(child), 0);
    EXPECT_EQ(GetCapture(), child);
    r.clear();
    seam::MouseMove(main, 5, 5); // left of and above the child
    seam::MouseUp(main, 5, 5);
    seam::PumpUntilIdle();
    ReleaseCapture();
    ReleaseCapture(); // harmless without capture
    EXPECT_EQ(GetCapture(), 0);
    using M = std::tuple<HWND, UINT, WPARAM, short, short>;
    RECT outer;
    GetWindowRect(child, &outer);
    POINT origin{0, 0};
    ClientToScreen(child, &origin);
    POINT mainOrigin{0, 0};
    ClientToScreen(main, &mainOrigin);
    const short dx = static_cast<short>(mainOrigin.x + 5 - origin.x);
    const short dy = static_cast<short>(mainOrigin.y + 5 - origin.y);
    EXPECT_LT(dx, 0);
    EXPECT_EQ(mouse(), (std::vector<M>{{child, WM_MOUSEMOVE, MK_LBUTTON, dx, dy},
                                       {child, WM_LBUTTONUP, 0, dx, dy}}));
}

// Without capture a button held down in one window does not keep the mouse:
// each message goes to the window under the pointer, a child before its
// parent, and a release over the child is the child's; over a child's border
// no client area lies under the pointer.
TEST_F(Input, UncapturedMessagesGoToTheWindowUnderThePointer) {
    seam::MouseDown(main, 10, 10);
    seam::MouseMove(main, 60, 50); // over the child's client area
    seam::MouseUp(main, 60, 50);
    seam::MouseMove(main, 50, 60); // the child's border: neither client area
    seam::MouseMove(main, 20, 20); // back over the main window alone
    seam::PumpUntilIdle();
    POINT origin{0, 0};
    ClientToScreen(child, &origin);
    POINT mainOrigin{0, 0};
    ClientToScreen(main, &mainOrigin);
    const short x = static_cast<short>(mainOrigin.x + 60 - origin.x);
    const short y = static_cast<short>(mainOrigin.y + 50 - origin.y);
    using M = std::tuple<HWND, UINT, WPARAM, short, short>;
    std::vector<M> got; // without the moves to the press point
    for (const M& m : mouse())
        if (m != M{main, WM_MOUSEMOVE, 0, 10, 10} && m != M{main, WM_MOUSEMOVE, MK_LBUTTON, 10, 10})
            got.push_back(m);
    EXPECT_EQ(got, (std::vector<M>{{main, WM_LBUTTONDOWN, MK_LBUTTON, 10, 10},
                                   {child, WM_MOUSEMOVE, MK_LBUTTON, x, y},
                                   {child, WM_LBUTTONUP, 0, x, y},
                                   {main, WM_MOUSEMOVE, 0, 20, 20}}));
}

// A message carries the pointer's screen point as the window system last told it: moves
// over either window and presses tell it.
TEST_F(Input, MessagesCarryThePointerWhereItWasLastSeen) {
    const auto pointAfter = [this](const std::function<void()>& input) {
        input();
        seam::PumpUntilIdle();
        PostMessage(main, WM_USER, 0, 0);
        MSG m{};
        EXPECT_TRUE(PeekMessage(&m, main, WM_USER, WM_USER, PM_REMOVE));
        return std::pair{m.pt.x, m.pt.y};
    };
    const auto screen = [](HWND h, int x, int y) {
        POINT p{static_cast<short>(x), static_cast<short>(y)};
        ClientToScreen(h, &p);
        return std::pair{p.x, p.y};
    };
    EXPECT_EQ(pointAfter([&] { seam::MouseMove(main, 20, 30); }), screen(main, 20, 30));
    EXPECT_EQ(pointAfter([&] { seam::MouseMove(child, 7, 9); }), screen(child, 7, 9));
    EXPECT_EQ(pointAfter([&] { seam::MouseDown(main, 25, 35); }), screen(main, 25, 35));
    seam::MouseUp(main, 25, 35);
}

TEST_F(Input, KeysGoToTheFocusWindowAndTranslateToCharacters) {
    SetFocus(child);
    EXPECT_EQ(GetFocus(), child);
    seam::Key(main, 'K');
    seam::Key(main, kF1);
    seam::PumpUntilIdle();
    std::vector<std::tuple<HWND, UINT, WPARAM>> keys;
    for (const Seen& s : r.seen)
        if (s.msg == WM_KEYDOWN || s.msg == WM_CHAR || s.msg == WM_KEYUP)
            keys.emplace_back(s.hwnd, s.msg, s.wParam);
    EXPECT_EQ(keys, (std::vector<std::tuple<HWND, UINT, WPARAM>>{{child, WM_KEYDOWN, 'K'},
                                                                 {child, WM_CHAR, 'k'},
                                                                 {child, WM_KEYUP, 'K'},
                                                                 {child, WM_KEYDOWN, kF1},
                                                                 {child, WM_KEYUP, kF1}}));
    r.clear();
    seam::Key(main, 'X', seam::kAlt);
    seam::PumpUntilIdle();
    EXPECT_EQ(r.only(WM_SYSKEYDOWN).size(), 1u);
    EXPECT_TRUE(r.only(WM_KEYDOWN).empty());
}

TEST_F(Input, SetFocusSendsKillAndSetFocus) {
    SetFocus(main);
    r.clear();
    EXPECT_EQ(SetFocus(child), main);
    EXPECT_EQ(r.messages(), (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
    EXPECT_EQ(r.seen[0].hwnd, main);
    EXPECT_EQ(r.seen[1].hwnd, child);
}

TEST(Cursors, SystemCursorsLoadOnceAndBadNamesFail) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_GE(arrow, kResourceFirst);
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursor(0, IDC_WAIT), arrow);
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(1)), 0);
    EXPECT_EQ(LoadCursor(1, "NO_SUCH_CURSOR"), 0);
    SetCursor(LoadCursor(0, IDC_WAIT));
    EXPECT_EQ(SetCursor(arrow), LoadCursor(0, IDC_WAIT));
}

} // namespace
