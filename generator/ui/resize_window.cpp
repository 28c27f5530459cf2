/*
 * Resizes a window in place by passing its current corner back to MoveWindow.
 */
#include "generator/ui/resize_window.h"

void resizeWindow(HWND hWnd, short width, short height) {
    RECT r;
    GetWindowRect(hWnd, &r);
    MoveWindow(hWnd, r.left, r.top, width, height, TRUE);
}
