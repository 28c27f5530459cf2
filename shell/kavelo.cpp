// Start-up, the window procedure of both classes, the message loop and the
// main window's messages.
#include "editor/child.h"
#include "shell/commands.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/unsaved.h"
#include <array>
#include <cassert>

namespace {

// GetWindowLong holds 32 bits, too few for an object's address: the window's
// extra bytes hold a slot number here, 0 meaning no object yet.
std::array<Window*, 4> linkedObjects{};

Window* LinkedObject(HWND hWnd) {
    LONG slot = GetWindowLong(hWnd, 0);
    if (slot <= 0 || slot > static_cast<LONG>(linkedObjects.size())) return nullptr;
    return linkedObjects[slot - 1];
}

void Link(HWND hWnd, Window* object) {
    for (std::size_t i = 0; i < linkedObjects.size(); ++i) {
        if (linkedObjects[i] == nullptr) {
            linkedObjects[i] = object;
            SetWindowLong(hWnd, 0, static_cast<LONG>(i + 1));
            return;
        }
    }
    assert(!"more window objects than slots");
}

// The window keeps receiving its last messages after its object is gone;
// they find no object and get default handling.
void Unlink(Window* object) {
    for (Window*& linked : linkedObjects)
        if (linked == object) linked = nullptr;
}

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

// The main window's destruction ends the program.
void EndProgram() {
    for (HGDIOBJ object : {hArrow, hArrow1, hOval, hCross, hBox, hPoly, hText, bmptmp, bmpout,
                           bmptxt, bwpal, rdspal})
        DeleteObject(object);
    DestroyWindow(hWndProgress);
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
    if (lpCmdLine && *lpCmdLine) OpenAtStart(lpCmdLine);
    return Main::MessageLoop();
}

LRESULT WNDPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* object = LinkedObject(hWnd);
    if (object == nullptr) {
        if (msg != WM_CREATE) return DefWindowProc(hWnd, msg, wParam, lParam);
        object = static_cast<Window*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
        Link(hWnd, object);
    }
    return object->WndProc(msg, wParam, lParam);
}

int Main::MessageLoop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // The input that closes the intro box also does its ordinary work.
        if (hIntroDlg != 0 && ClosesIntro(msg.message))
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
    if (hWnd) ShowWindow(hWnd, SW_SHOWMAXIMIZED);
}

LRESULT MainWindow::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_WINDOWPOSCHANGING:
        resize = 1;
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_COMMAND:
        return MainCommand(wParam);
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
        if (!MayDiscardWork()) return 0;
        return DefWindowProc(hWnd, msg, wParam, lParam);
    case WM_DESTROY:
        EndProgram();
        return 0;
    default:
        return DefWindowProc(hWnd, msg, wParam, lParam);
    }
}
