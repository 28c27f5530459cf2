/*
 * Checks the life of a window from creation to destruction: the messages it gets and their order,
 * its extra bytes, its geometry, and what is repainted when it moves, hides or is maximised. Tests
 * create windows through a Recorder, clear the record when start-up traffic would blur the count,
 * act, and compare what was recorded. Where a test reads the record before pumping, it shows that
 * the message was sent during the call; paints are counted after pumping. Setting the recorder's
 * answer hook lets a test look into a message or reply to it.
 */
#include "platform/user/host.h"
#include "tests/support/recorder.h"
#include "tests/support/recording_driver.h"
#include <gtest/gtest.h>

namespace {

TEST(CreateWindow, SendsCreationMessagesInOrderWithTheParameter) {
    Recorder r;
    int object = 0;
    void* seenParam = nullptr;
    // The hook looks at WM_CREATE but gives no answer of its own, so creation goes on. The pointer
    // handed to create must arrive unchanged in lpCreateParams.
    r.answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_CREATE) seenParam = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
        return std::nullopt;
    };
    HWND h = r.create(WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, 0, &object);
    ASSERT_NE(h, 0);
    EXPECT_GE(h, platform::kWindowFirst);
    EXPECT_LE(h, platform::kWindowLast);
    EXPECT_EQ(seenParam, &object);
    EXPECT_EQ(r.messages(),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
}

TEST(CreateWindow, RefusedCreationGivesNoWindow) {
    Recorder r;
    r.answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answering -1 to WM_CREATE refuses the window. It exists by then, so it is still taken
        // down with WM_DESTROY and WM_NCDESTROY before the caller gets 0.
        if (msg == WM_CREATE) return -1;
        return std::nullopt;
    };
    EXPECT_EQ(r.create(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100), 0);
    EXPECT_EQ(r.messages({WM_NCCREATE, WM_NCCALCSIZE}),
              (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(CreateWindow("no such class", "", 0, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
    EXPECT_EQ(CreateWindow(r.className(), "", WS_CHILD, 0, 0, 10, 10, 0x7FFE, 0, 1, nullptr), 0);
}

TEST(WindowLong, HoldsThirtyTwoBitsInTheExtraBytes) {
    Recorder r;
    HWND h = r.create(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    EXPECT_EQ(GetWindowLong(h, 0), 0);
    // Each set returns the value it replaces: 0 at first, then 0x12345678. Reading -2 back shows
    // that the sign and the full width are kept.
    EXPECT_EQ(SetWindowLong(h, 0, 0x12345678), 0);
    EXPECT_EQ(SetWindowLong(h, 0, -2), 0x12345678);
    EXPECT_EQ(GetWindowLong(h, 0), -2);
    EXPECT_EQ(GetWindowLong(h, 1), 0); // would reach past the 4 bytes
    // A negative offset is refused with 0 here.
    EXPECT_EQ(SetWindowLong(h, -4, 5), 0);
}

TEST(DestroyWindow, DestroysChildrenAndDropsTheirQueuedMessages) {
    Recorder r;
    HWND parent = r.create(WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    HWND child = r.create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent);
    HWND owned = r.create(WS_POPUP, 0, 0, 50, 50, parent);
    // Left in the queue on purpose: the pump at the end must not deliver it to the destroyed
    // child.
    PostMessage(child, WM_USER, 1, 2);
    r.clear();
    EXPECT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : r.seen)
        order.emplace_back(s.hwnd, s.msg);
    // The owned popup is gone completely before its owner hears anything. The parent then gets
    // WM_DESTROY before its child does, but WM_NCDESTROY after it, so the parent still exists
    // while the child is taken down.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{owned, WM_DESTROY},
                                                         {owned, WM_NCDESTROY},
                                                         {parent, WM_DESTROY},
                                                         {child, WM_DESTROY},
                                                         {child, WM_NCDESTROY},
                                                         {parent, WM_NCDESTROY}}));
    for (HWND h : {parent, child, owned})
        EXPECT_FALSE(IsWindow(h));
    r.clear();
    platform::seam::PumpUntilIdle();
    EXPECT_TRUE(r.seen.empty());
}

TEST(StaleHandles, AreRefusedWithTheFailureValue) {
    Recorder r;
    HWND h = r.create(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    DestroyWindow(h);
    // Filled with values other than zero, so that a right edge of 0 proves the failed call cleared
    // the rectangle.
    RECT rc{1, 2, 3, 4};
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 0);
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_FALSE(MoveWindow(h, 0, 0, 1, 1, TRUE));
    PAINTSTRUCT ps;
    EXPECT_EQ(BeginPaint(h, &ps), 0);
    EXPECT_EQ(GetDC(h), 0);
    EXPECT_EQ(GetWindowLong(h, 0), 0);
    EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0);
}

TEST(Geometry, ChildClientExcludesBorderAndScrollBars) {
    Recorder r;
    HWND parent = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600);
    HWND edit = r.create(0x40B00000 | WS_VISIBLE, 80, 10, 640, 480, parent);
    RECT outer, client;
    GetWindowRect(edit, &outer);
    GetClientRect(edit, &client);
    EXPECT_EQ(outer.right - outer.left, 640);
    EXPECT_EQ(outer.bottom - outer.top, 480);
    EXPECT_EQ(client.left, 0);
    // The border alone takes one pixel from each side and would leave 638. Being strictly below
    // that means the scroll bar's width has come off as well; the height is checked the same way
    // against 478.
    EXPECT_LT(client.right, 640 - 2);
    EXPECT_LT(client.bottom, 480 - 2);
    POINT p{0, 0};
    ClientToScreen(edit, &p);
    EXPECT_EQ(p.x, outer.left + 1); // inside the one-pixel border
    ScreenToClient(edit, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

// The main window's paint moves the edit window to the same place at every
// paint: that must not wipe what the edit window shows.
TEST(MoveWindow, ToTheSamePlaceInvalidatesNothing) {
    Recorder r;
    HWND parent = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600);
    HWND edit = r.create(0x40B00000 | WS_VISIBLE, 80, 10, 640, 480, parent);
    platform::seam::PumpUntilIdle();
    r.clear();
    // The same rectangle must cause no message whatever, not even WM_WINDOWPOSCHANGING, which the
    // real change below does send.
    MoveWindow(edit, 80, 10, 640, 480, TRUE);
    platform::seam::PumpUntilIdle();
    EXPECT_TRUE(r.seen.empty());
    // Going from 640 to 600 wide uncovers a strip 40 pixels wide in the parent, hence the second
    // paint.
    MoveWindow(edit, 80, 10, 600, 480, TRUE);
    EXPECT_EQ(r.only(WM_WINDOWPOSCHANGING).size(), 1u);
    platform::seam::PumpUntilIdle();
    EXPECT_EQ(r.only(WM_PAINT).size(), 2u); // the edit window and what it uncovered
    RECT outer;
    GetWindowRect(edit, &outer);
    EXPECT_EQ(outer.right - outer.left, 600);
}

// A window that grows keeps what it showed where it was, and what it gains starts white,
// also in a row the old surface already reached.
TEST(MoveWindow, AGrownWindowKeepsItsPixelsAndGainsWhite) {
    Recorder r;
    HWND parent = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    HWND child = r.create(WS_CHILD | WS_VISIBLE, 10, 10, 40, 30, parent);
    platform::seam::PumpUntilIdle();
    HDC dc = GetDC(child);
    // Marks two opposite corners of the 40 by 30 client, so a shifted or cut copy would lose at
    // least one of them.
    SetPixel(dc, 0, 0, RGB(200, 0, 0));
    SetPixel(dc, 39, 29, RGB(0, 0, 200));
    ReleaseDC(child, dc);
    // No repaint is asked for and nothing is pumped, so the pixels read next are those the resize
    // itself left.
    MoveWindow(child, 10, 10, 60, 50, FALSE);
    const platform::seam::Surface s = platform::seam::ReadSurface(child);
    ASSERT_EQ(s.width, 60);
    // The mask drops the top byte. Surface pixels have red in the high colour byte, while RGB()
    // puts it in the low one, so RGB(200, 0, 0) reads as 0xC80000.
    EXPECT_EQ(s.at(0, 0) & 0xFFFFFF, 0xC80000u);
    EXPECT_EQ(s.at(39, 29) & 0xFFFFFF, 0x0000C8u);
    // The points at x = 40 and (59, 29) lie to the right of the old area, in rows it already had;
    // the other two lie in rows that are new.
    for (const auto& [x, y] : {std::pair{40, 0}, {59, 29}, {0, 30}, {59, 49}})
        EXPECT_EQ(s.at(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
}

// The parent paints again, erased, where a hidden or destroyed child stood.
TEST(ShowWindow, HidingOrDestroyingAChildRepaintsItsPlaceInTheParent) {
    for (bool destroy : {false, true}) {
        Recorder r;
        HWND parent = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
        HWND child = r.create(WS_CHILD | WS_VISIBLE, 10, 20, 50, 40, parent);
        platform::seam::PumpUntilIdle();
        RECT painted{};
        // Installed after the first pump, so it catches just the repaint under test. BeginPaint
        // gives the rectangle to be painted and, with EndPaint, validates it; without that the
        // WM_PAINT would keep coming.
        r.answer = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT || h != parent) return std::nullopt;
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            painted = ps.rcPaint;
            EndPaint(h, &ps);
            return 0;
        };
        r.clear();
        if (destroy)
            DestroyWindow(child);
        else
            ShowWindow(child, SW_HIDE);
        platform::seam::PumpUntilIdle();
        EXPECT_EQ(r.only(WM_PAINT).size(), 1u) << destroy;
        // The child stood at (10, 20) and was 50 by 40, so exactly 10 to 60 across and 20 to 60
        // down must be painted.
        EXPECT_EQ(painted.left, 10) << destroy;
        EXPECT_EQ(painted.top, 20) << destroy;
        EXPECT_EQ(painted.right, 60) << destroy;
        EXPECT_EQ(painted.bottom, 60) << destroy;
        EXPECT_FALSE(r.only(WM_ERASEBKGND).empty()) << destroy;
    }
}

// The display's contexts report the screen the driver gives, and follow a new driver.
TEST(Screen, TheDisplaySizeIsTheDrivers) {
    // Takes over the context it is given and deletes it, so callers can pass a newly created one
    // straight in.
    const auto size = [](HDC dc) {
        const QSize size(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
        DeleteDC(dc);
        return size;
    };
    const QSize before = size(CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    {
        // The driver counts for this block. When it is destroyed at the closing brace, the earlier
        // screen size must be back, as the last check shows.
        const RecordingDriver recording(QSize(1024, 768));
        EXPECT_EQ(size(CreateDC("DISPLAY", nullptr, nullptr, nullptr)), QSize(1024, 768));
        EXPECT_EQ(size(CreateCompatibleDC(0)), QSize(1024, 768));
    }
    EXPECT_EQ(size(CreateDC("DISPLAY", nullptr, nullptr, nullptr)), before);
}

// Maximised means the whole screen, whether or not a window manager answers.
TEST(ShowWindow, MaximisedTakesTheWholeScreen) {
    Recorder r;
    HWND h =
        r.create(WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    HDC screen = GetDC(0);
    const int width = GetDeviceCaps(screen, HORZRES), height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(0, screen);
    // Drops the WM_SIZE from creation, so the sizes below come from maximising.
    r.clear();
    ShowWindow(h, SW_SHOWMAXIMIZED);
    platform::seam::PumpUntilIdle();
    RECT outer;
    GetWindowRect(h, &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right, width);
    EXPECT_EQ(outer.bottom, height);
    const std::vector<Seen> sizes = r.only(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // More than one WM_SIZE is allowed here; the last one must carry the final state, with the
    // client's width in the low word and its height in the high word.
    EXPECT_EQ(sizes.back().wParam, SIZE_MAXIMIZED);
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(LOWORD(sizes.back().lParam), client.right);
    EXPECT_EQ(HIWORD(sizes.back().lParam), client.bottom);
}

// A window made maximised has its maximised size from its first WM_SIZE on, and keeps it
// as it is shown: its client is laid out once.
TEST(ShowWindow, MadeMaximisedIsLaidOutOnceAtTheWholeScreen) {
    Recorder r;
    HWND h = r.create(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT);
    // The record is not cleared before this call, so the single WM_SIZE counted below covers
    // creation and showing together.
    ShowWindow(h, SW_SHOWMAXIMIZED);
    platform::seam::PumpUntilIdle();
    HDC screen = GetDC(0);
    const int width = GetDeviceCaps(screen, HORZRES), height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(0, screen);
    RECT outer, client;
    GetWindowRect(h, &outer);
    GetClientRect(h, &client);
    EXPECT_EQ(outer.right - outer.left, width);
    EXPECT_EQ(outer.bottom - outer.top, height);
    const std::vector<Seen> sizes = r.only(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SIZE_MAXIMIZED);
    EXPECT_EQ(LOWORD(sizes[0].lParam), client.right);
    EXPECT_EQ(HIWORD(sizes[0].lParam), client.bottom);
}

TEST(SessionEnd, EveryTopLevelWindowHearsItAndNoChild) {
    Recorder r;
    const HWND main = r.create(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    const HWND child = r.create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main);
    // Has an owner but is not WS_CHILD, so it counts as a top-level window and must be told.
    const HWND owned = r.create(WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, main);
    ASSERT_TRUE(main && child && owned);
    r.clear();
    platform::user::OnSessionEnd();
    std::vector<HWND> heard;
    for (const Seen& s : r.only(WM_ENDSESSION)) {
        heard.push_back(s.hwnd);
        EXPECT_EQ(s.wParam, WPARAM{TRUE});
    }
    // Read without pumping, so the messages were sent during the call, and main hears before the
    // window it owns.
    EXPECT_EQ(heard, (std::vector<HWND>{main, owned}));
    // The owned window goes first, while its handle is still valid: destroying main would take it
    // along.
    DestroyWindow(owned);
    DestroyWindow(main);
}

} // namespace
