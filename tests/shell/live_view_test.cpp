// The live stereogram: shown and hidden with its menu item's check mark, the
// shape being dragged in it, its own generator, and the options followed
// while the Options dialog is open.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "editor/miscmain.h"
#include "generator/stereogram.h"
#include "resources/menu.h"
#include "tests/shell/program.h"
#include "tests/support/recording_driver.h"
#include <algorithm>

namespace {

using platform::seam::ReadSurface;
using test::OpenDialog;
using test::Program;
using test::Script;

constexpr int kDistanceBar = 107;
constexpr WORD kF6 = 0x75;

std::vector<std::uint32_t> LivePixels() {
    return ReadSurface(hWndLive).pixels;
}

// The item's check mark, read as CheckMenuItem finds it and put back.
bool Checked() {
    const HMENU menu = GetMenu(MainWnd->hWnd);
    const BOOL before = CheckMenuItem(menu, IDM_LIVERDS, MF_UNCHECKED);
    CheckMenuItem(menu, IDM_LIVERDS, before);
    return before == MF_CHECKED;
}

void Drag(UINT msg, int x, int y) {
    SendMessage(ChldWnd->hWnd, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    platform::seam::PumpUntilIdle();
}

bool LiveShown() {
    const auto shown = platform::seam::ShownWindowsOwnedBy(MainWnd->hWnd);
    return hWndLive && std::find(shown.begin(), shown.end(), hWndLive) != shown.end();
}

// The command, the window's close button and F6 in it show and hide it in turn, and
// the check mark follows.
TEST_F(Program, TheCommandTheCloseButtonAndF6InItShowAndHideItWithItsCheckMark) {
    EXPECT_FALSE(Checked());
    Command(IDM_LIVERDS);
    ASSERT_TRUE(LiveShown());
    EXPECT_TRUE(Checked());
    RECT client;
    GetClientRect(hWndLive, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    SendMessage(hWndLive, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(LiveShown());
    EXPECT_FALSE(Checked());
    // F6 pressed while the live window has the keyboard hides it too
    Command(IDM_LIVERDS);
    ASSERT_TRUE(LiveShown());
    platform::seam::Key(hWndLive, kF6);
    Pump();
    EXPECT_FALSE(LiveShown());
    EXPECT_FALSE(Checked());
    Command(IDM_LIVERDS);
    EXPECT_TRUE(LiveShown());
    EXPECT_TRUE(Checked());
    Command(IDM_LIVERDS);
    EXPECT_FALSE(LiveShown());
    EXPECT_FALSE(Checked());
}

// Right of the main window where the screen has room, else in the screen's
// bottom right corner.
TEST_F(Program, ItLiesBesideTheMainWindow) {
    const RecordingDriver wideScreen{QSize(1600, 1200)};
    Command(IDM_LIVERDS);
    RECT live, main;
    GetWindowRect(hWndLive, &live);
    const short width = live.right - live.left, height = live.bottom - live.top;
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const int screenWidth = GetDeviceCaps(screen, HORZRES);
    const int screenHeight = GetDeviceCaps(screen, VERTRES);
    DeleteDC(screen);
    ASSERT_GT(screenWidth, width + 300);
    for (const int mainWidth : {screenWidth - width - 20, screenWidth - width + 20}) {
        Command(IDM_LIVERDS);
        MoveWindow(Main(), 10, 20, mainWidth, 500, TRUE);
        Pump();
        Command(IDM_LIVERDS);
        GetWindowRect(hWndLive, &live);
        GetWindowRect(Main(), &main);
        const bool room = main.right + width <= screenWidth;
        EXPECT_EQ(live.left, room ? main.right : screenWidth - width) << mainWidth;
        EXPECT_EQ(live.top, room ? main.top : screenHeight - height) << mainWidth;
    }
}

// The preview of an oval being dragged changes the live picture at once; the
// program's generator is never drawn from, so after the release the live
// picture is what "Make Stereogram" makes of the canvas from its start.
TEST_F(Program, TheDraggedShapeShowsAndMakeStereogramMakesTheSamePicture) {
    Command(IDM_LIVERDS);
    Pump();
    const auto flat = LivePixels();
    PressButton(toolOval);
    Drag(WM_LBUTTONDOWN, 200, 200);
    Drag(WM_MOUSEMOVE, 260, 240);
    const auto dragging = LivePixels();
    EXPECT_NE(dragging, flat);
    Drag(WM_MOUSEMOVE, 300, 280);
    EXPECT_NE(LivePixels(), dragging);
    Drag(WM_LBUTTONUP, 300, 280);
    const auto drawn = LivePixels();
    EXPECT_EQ(rdsRandom, Random{});
    Command(IDM_MAKERDS);
    Pump();
    EXPECT_EQ(test::ReadBitmap(bmpout).rgb, drawn);
    EXPECT_NE(rdsRandom, Random{});
    // the stereogram on show in the edit window is not taken for depth
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
    Pump();
    EXPECT_EQ(LivePixels(), drawn);
}

// Inside the Options dialog the distance applies at once, the viewing mode
// while it is open; Cancel takes the mode back and keeps the distance.
TEST_F(Program, TheOptionsShowWhileTheirDialogIsOpen) {
    Command(IDM_LIVERDS);
    Pump();
    std::vector<std::uint32_t> opened, fartherApart, crossEyed;
    Script({[&] { opened = LivePixels(); },
            [&] {
                const HWND d = OpenDialog();
                SendMessage(d, WM_HSCROLL, SB_PAGEDOWN, MAKELPARAM(0, GetDlgItem(d, kDistanceBar)));
                fartherApart = LivePixels();
            },
            [&] {
                SendMessage(OpenDialog(), WM_COMMAND, kCrossEyed, 0);
                crossEyed = LivePixels();
            },
            [] { SendMessage(OpenDialog(), WM_COMMAND, IDCANCEL, 0); }});
    Command(IDM_OPTIONS);
    Pump();
    EXPECT_NE(fartherApart, opened);
    EXPECT_NE(crossEyed, fartherApart);
    EXPECT_EQ(LivePixels(), fartherApart);
    EXPECT_EQ(offset, 110);
    EXPECT_EQ(FarorX, kFarEyed);
}

} // namespace
