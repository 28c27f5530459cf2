/*
 * Places a window by taking half its size from half the screen's, measured at each call.
 */
#include "shell/centre.h"

void cwCenter(HWND hWnd, short dy) {
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const short halfWidth = static_cast<short>(GetDeviceCaps(screen, HORZRES) / 2);
    const short halfHeight = static_cast<short>(GetDeviceCaps(screen, VERTRES) / 2);
    DeleteDC(screen);
    RECT r;
    GetWindowRect(hWnd, &r);
    const short w = static_cast<short>(r.right - r.left), h = static_cast<short>(r.bottom - r.top);
    // On a screen 1920 wide, a window 400 wide gets 960 - 200 = 760.
    const short x = static_cast<short>(halfWidth - w / 2);
    short y = static_cast<short>(halfHeight - h / 2);
    if (dy != 0) y = static_cast<short>(y + dy);
    MoveWindow(hWnd, x, y, w, h, FALSE);
}
