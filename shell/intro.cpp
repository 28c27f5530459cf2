/*
 * Runs the modeless intro box and the modal About box. The intro box starts a timer on the main
 * window as it opens; that timer's message, like a key or a click, makes the message loop post
 * WM_ENDINTRO, which leads to EndIntro. A nonzero hIntroDlg is the sign that the box is open.
 */
#include "shell/intro.h"

#include "common/globals.h"
#include "common/mainwindow.h"
#include "generator/ui/resize_window.h"
#include "shell/centre.h"

namespace {

constexpr UINT kIntroTimer = 22;
constexpr UINT kIntroPeriod = 20000; // milliseconds

} // namespace

BOOL INTROBOX(HWND hDlg, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return FALSE;
    resizeWindow(hDlg, 400, 200);
    cwCenter(hDlg, -50);
    SetTimer(MainWnd->hWnd, kIntroTimer, kIntroPeriod, nullptr);
    return TRUE;
}

BOOL ABOUTBOX(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        // Only OK closes the box; Escape's cancel leaves it open.
        if (wParam == IDOK) EndDialog(hDlg, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

void ShowIntro() {
    introprc = MakeProcInstance(reinterpret_cast<FARPROC>(INTROBOX), Main::hInstance);
    hIntroDlg = CreateDialog(Main::hInstance, "INTRO_BOX", MainWnd->hWnd, introprc);
    if (hIntroDlg == 0) return;
    ShowWindow(hIntroDlg, SW_SHOWNORMAL);
    // Showing the box activated it; the main window takes the activation back.
    SetActiveWindow(MainWnd->hWnd);
}

void EndIntro() {
    // EndProgram calls this too, often long after the box has closed.
    if (hIntroDlg == 0) return;
    DestroyWindow(hIntroDlg);
    hIntroDlg = 0;
    // Freed only after DestroyWindow, which still sends messages through this procedure.
    FreeProcInstance(introprc);
    introprc = nullptr;
}

void AboutCommand() {
    const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(ABOUTBOX), Main::hInstance);
    DialogBox(Main::hInstance, "ABOUT", MainWnd->hWnd, proc);
    FreeProcInstance(proc);
}
