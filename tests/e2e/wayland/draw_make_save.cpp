// The program started as WINMAIN starts it, on whatever display Qt is given,
// driven through the layer's test seam, whose input enters Qt where the window
// system's does: a headless compositor has no seat to take synthetic input.
// It draws an oval with the mouse, makes the stereogram, saves both pictures
// through their file dialogs and exits; it says what reached the screen.
// usage: draw_make_save DEPTH.bmp STEREOGRAM.bmp
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "platform/qt/application.h"
#include "platform/user/seam.h"
#include "platform/win16.h"
#include "resources/menu.h"
#include "resources/resources.h"
#include <cstdio>

namespace seam = platform::seam;

namespace {

bool Choose(UINT id) {
    const BOOL chosen = seam::ChooseMenuItem(MainWnd->hWnd, id);
    seam::PumpUntilIdle();
    return chosen;
}

int Fail(const char* what) {
    std::fprintf(stderr, "draw_make_save: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: draw_make_save DEPTH.bmp STEREOGRAM.bmp");
    platform::qt::Application app(argc, argv);
    RegisterResources();
    if (!StartUp(platform::kInstanceFirst, 0, SW_SHOWNORMAL)) return Fail("no main window");
    seam::PumpUntilIdle();
    // Any key closes the intro box, in the program's own loop.
    seam::Key(MainWnd->hWnd, 'A');
    const UINT watch = SetTimer(0, 0, 1, [](HWND, UINT, UINT, DWORD) {
        if (hIntroDlg == 0) PostQuitMessage(0);
    });
    Main::MessageLoop();
    KillTimer(0, watch);
    seam::Click(MainWnd->hWnd, 10, 310); // the oval tool
    seam::MouseDown(ChldWnd->hWnd, 150, 150);
    seam::MouseMove(ChldWnd->hWnd, 190, 175);
    seam::MouseMove(ChldWnd->hWnd, 230, 200);
    seam::MouseUp(ChldWnd->hWnd, 230, 200);
    seam::PumpUntilIdle();
    if (!Choose(IDM_MAKERDS) || firsttime != VIEW_STEREO) return Fail("no stereogram made");
    const int presented = seam::PresentCount(ChldWnd->hWnd);
    seam::AnswerNextFileDialog(argv[1]);
    if (!Choose(IDM_SAVE)) return Fail("no Save");
    seam::AnswerNextFileDialog(argv[2]);
    if (!Choose(IDM_SAVERDS)) return Fail("no Save Stereogram");
    if (!seam::MessageBoxesShown().empty()) return Fail("a message box came up");
    if (!Choose(IDM_EXIT)) return Fail("no Exit");
    const auto quit = seam::TakeQuit();
    if (!quit) return Fail("Exit did not end the program");
    std::printf("drawn, made and saved; the edit window reached the screen %d times\n", presented);
    return *quit;
}
