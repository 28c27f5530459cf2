// Start-up, the message loop and the main window's messages.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/child.h"
#include "editor/gestures.h"
#include "editor/history.h"
#include "editor/live_window.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "shell/intro.h"
#include "shell/recovery.h"
#include "shell/unsaved.h"
#include <initializer_list>

namespace {

bool ClosesIntro(UINT message) {
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// The smallest client area the user may size the main window to: the gauges
// and the whole tool palette (down to the cut/copy button, 366 + 32) above
// the 20-pixel status line, and the progress bar's 200 pixels right of them.
constexpr short kSmallestClientWidth = 280, kSmallestClientHeight = 420;

void KeepPaletteShown(HWND hWnd, LPMINMAXINFO limits) {
    RECT outer, client;
    GetWindowRect(hWnd, &outer);
    GetClientRect(hWnd, &client);
    limits->ptMinTrackSize.x =
        static_cast<short>(kSmallestClientWidth + (outer.right - outer.left) - client.right);
    limits->ptMinTrackSize.y =
        static_cast<short>(kSmallestClientHeight + (outer.bottom - outer.top) - client.bottom);
}

// The main window's destruction ends the program.
void EndProgram() {
    for (HGDIOBJ object : {hArrow, hArrow1, hOval, hCross, hBox, hPoly, hText, bmptmp, bmpout,
                           bmptxt, bwpal, rdspal})
        DeleteObject(object);
    ClearDepthHistory();
    DestroyWindow(hWndProgress);
    WinHelp(MainWnd->hWnd, "KAVELO.HLP", HELP_QUIT, 0);
    DeleteDC(pd.hDC); // the print dialog's last context
    pd.hDC = 0;
    EndIntro();          // its window went with the main window's
    EndLiveStereogram(); // and so did this one
    Unlink(ChldWnd);
    delete ChldWnd;
    ChldWnd = nullptr;
    Unlink(MainWnd);
    delete MainWnd;
    MainWnd = nullptr;
    PostQuitMessage(0);
}

} // namespace

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    if (!StartUp(hInstance, hPrevInstance, nCmdShow)) return 0;
    if (lpCmdLine && *lpCmdLine) OpenNamedFile(lpCmdLine);
    return Main::MessageLoop();
}

int Main::MessageLoop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // The input that closes the intro box also does its ordinary work.
        if (hIntroDlg != 0 && MainWnd && ClosesIntro(msg.message))
            PostMessage(MainWnd->hWnd, WM_ENDINTRO, 0, 0);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

const char MainWindow::szClassName[] = "Kavelo v 0.9c";

BOOL MainWindow::Register() {
    // The background is the system colour of scroll bars, given as its index + 1.
    return RegisterWindowClass(Main::hInstance, szClassName, LoadIcon(Main::hInstance, "LILICON"),
                               LoadCursor(0, IDC_ARROW), static_cast<HBRUSH>(COLOR_SCROLLBAR + 1),
                               "Menu_1");
}

MainWindow::MainWindow() {
    hWnd = CreateWindow(szClassName, szClassName, WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, Main::hInstance, this);
    if (!hWnd) return;
    DragAcceptFiles(hWnd, TRUE);
    ShowWindow(hWnd, SW_SHOWMAXIMIZED);
}

LRESULT MainWindow::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_GETMINMAXINFO:
        KeepPaletteShown(hWnd, reinterpret_cast<LPMINMAXINFO>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGING:
        resize = 1;
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_COMMAND:
        return MainCommand(wParam);
    case WM_DROPFILES:
        FilesDropped(wParam);
        return 0;
    case WM_CANVASDROP:
        FilesDroppedOnCanvas(wParam);
        return 0;
    case WM_SHOWINTRO:
        // Asked first: the intro box would cover the question.
        OfferRecoveredWork();
        ShowIntro();
        return 0;
    case WM_ENDINTRO:
        EndIntro();
        return 0;
    case WM_LIVESHOWN:
        CheckMenuItem(GetMenu(hWnd), IDM_LIVERDS, wParam ? MF_CHECKED : MF_UNCHECKED);
        return 0;
    case WM_LBUTTONDOWN:
        PaletteButtonDown(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_MOUSEMOVE:
        GaugeDrag(wParam, HIWORD(lParam));
        return 0;
    case WM_LBUTTONUP:
        buttondown = 0;
        return 0;
    case WM_CLOSE:
        // "Exit" and the window's close button: its default handling destroys.
        EndGesture(ChldWnd->hWnd);
        if (!MayDiscardWork()) return 0;
        return DefWindowProc(hWnd, msg, wParam, lParam);
    case WM_ENDSESSION:
        if (wParam) SaveRecoveredWork();
        return 0;
    case WM_DESTROY:
        EndProgram();
        return 0;
    default:
        return DefWindowProc(hWnd, msg, wParam, lParam);
    }
}
