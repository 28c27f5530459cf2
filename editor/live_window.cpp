// The live stereogram's window. Each edit-window paint and each option
// changed sends WM_REMAKELIVE; the picture is made at once and drawn through
// the window's context, which the layer presents at most once a display frame.
#include "editor/live_window.h"

#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/live_stereogram.h"

namespace {

constexpr short kWidth = 640, kHeight = 480;
// The key of the command that shows and hides the window.
constexpr WPARAM kF6 = 0x75;

LiveWindow* liveWindow = nullptr;

} // namespace

const char LiveWindow::szClassName[] = "LiveStereogram";

BOOL LiveWindow::Register() {
    return RegisterWindowClass(Main::hInstance, szClassName, LoadIcon(Main::hInstance, "LILICON"),
                               LoadCursor(0, IDC_ARROW), 0, nullptr);
}

LiveWindow::LiveWindow() {
    hWnd = CreateWindow(szClassName, "Live Stereogram", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0,
                        0, kWidth, kHeight, MainWnd->hWnd, 0, Main::hInstance, this);
    if (!hWnd) return;
    depth_ = CreateBitmap(kWidth, kHeight, 1, 8, nullptr);
    dots_ = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
    hWndLive = hWnd;
}

LiveWindow::~LiveWindow() {
    hWndLive = 0;
    DeleteObject(depth_);
    DeleteObject(dots_);
}

LRESULT LiveWindow::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        Draw(BeginPaint(hWnd, &ps));
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_REMAKELIVE:
        if (shown_) Remake();
        return 0;
    case WM_KEYDOWN:
        // the menu's key reaches the main window only; here it hides the window as there
        if (wParam != kF6) return DefWindowProc(hWnd, msg, wParam, lParam);
        Show(false);
        return 0;
    case WM_CLOSE:
        // the close button hides it, as F6 does
        Show(false);
        return 0;
    default:
        return DefWindowProc(hWnd, msg, wParam, lParam);
    }
}

void LiveWindow::Show(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (shown) {
        PlaceBesideMain();
        Remake();
    }
    // the main window keeps the keyboard, so F6 there hides it again
    ShowWindow(hWnd, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
    SendMessage(MainWnd->hWnd, WM_LIVESHOWN, shown ? 1 : 0, 0);
}

// Right of the main window where the screen has room, else in the screen's
// bottom right corner, where a maximised main window shows least of its work.
void LiveWindow::PlaceBesideMain() {
    RECT outer, client, main;
    GetWindowRect(hWnd, &outer);
    GetClientRect(hWnd, &client);
    GetWindowRect(MainWnd->hWnd, &main);
    const short width = static_cast<short>(kWidth + (outer.right - outer.left) - client.right);
    const short height = static_cast<short>(kHeight + (outer.bottom - outer.top) - client.bottom);
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const short screenWidth = static_cast<short>(GetDeviceCaps(screen, HORZRES));
    const short screenHeight = static_cast<short>(GetDeviceCaps(screen, VERTRES));
    DeleteDC(screen);
    short x = main.right, y = main.top;
    if (x + width > screenWidth) {
        x = static_cast<short>(screenWidth - width);
        y = static_cast<short>(screenHeight - height);
    }
    if (y + height > screenHeight) y = static_cast<short>(screenHeight - height);
    MoveWindow(hWnd, x < 0 ? 0 : x, y < 0 ? 0 : y, width, height, FALSE);
}

void LiveWindow::Remake() {
    const HDC dc = GetDC(hWnd);
    TakeShownDepth(dc, depth_);
    MakeLiveStereogram(dc, depth_, dots_);
    Draw(dc);
    ReleaseDC(hWnd, dc);
}

void LiveWindow::Draw(HDC dc) {
    const HDC dots = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(dots, dots_);
    BitBlt(dc, 0, 0, kWidth, kHeight, dots, 0, 0, SRCCOPY);
    SelectObject(dots, old);
    DeleteDC(dots);
}

void ToggleLiveStereogram() {
    if (!liveWindow) {
        liveWindow = new LiveWindow;
        if (!liveWindow->hWnd) {
            delete liveWindow;
            liveWindow = nullptr;
            return;
        }
    }
    liveWindow->Show(!liveWindow->Shown());
}

void EndLiveStereogram() {
    if (!liveWindow) return;
    Unlink(liveWindow);
    delete liveWindow;
    liveWindow = nullptr;
}
