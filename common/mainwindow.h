#pragma once
#include "common/window.h"

class MainWindow final : public Window {
  public:
    static const char szClassName[];
    static BOOL Register();
    // Creates the main window and shows it maximised.
    MainWindow();
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Paint();
};

// The start-up state, copied from WINMAIN's arguments.
class Main {
  public:
    static inline HINSTANCE hInstance = 0;
    static inline HINSTANCE hPrevInstance = 0;
    static inline short nCmdShow = 0;
    // Runs the message loop until the quit message; returns its parameter.
    static int MessageLoop();
};

// Start-up up to the message loop: the classes, both windows, the bitmaps,
// palettes, start values and dialog records. FALSE when a class or a window
// cannot be made.
BOOL StartUp(HINSTANCE hInstance, HINSTANCE hPrevInstance, int nCmdShow);

// The private messages of the main window, both parameters 0 unless told.
constexpr UINT WM_SHOWINTRO = 301;
constexpr UINT WM_ENDINTRO = 302;
// Files dropped on the edit window, handed on: wParam the HDROP, whose point
// is in the edit window's client coordinates.
constexpr UINT WM_CANVASDROP = 303;
// From the live stereogram's window as it is shown (wParam 1) or hidden (0).
constexpr UINT WM_LIVESHOWN = 304;
