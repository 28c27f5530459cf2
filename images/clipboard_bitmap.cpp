/*
 * Copies or blackens the part of a canvas bitmap under a box in the window. The scroll position
 * relx, rely turns window coordinates into canvas ones: left 10 with relx 100 is canvas column
 * 110.
 */
#include "images/clipboard_bitmap.h"

#include "common/globals.h"
#include "common/mainwindow.h"
#include "common/status.h"

HBITMAP CreateClipboardBitmap(HWND window, HBITMAP source, RECT rect) {
    HDC dc = GetDC(window);
    if (!dc) StatusText(MainWnd->hWnd, "noDC");
    HDC copy = CreateCompatibleDC(dc);
    HDC canvas = CreateCompatibleDC(dc);
    SelectObject(canvas, source);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Made for the window's context, since a new memory context is monochrome and would give a
    // monochrome bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    if (!bitmap) {
        StatusText(MainWnd->hWnd, "nobitmap");
    } else {
        SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, width, height, canvas, rect.left + relx, rect.top + rely, SRCCOPY);
    }
    // Deleting the context releases the bitmap, which could not be selected elsewhere while still
    // selected here.
    DeleteDC(copy);
    DeleteDC(canvas);
    ReleaseDC(window, dc);
    return bitmap;
}

void CutClipboardArea(HWND window, HBITMAP source, RECT rect) {
    HDC dc = GetDC(window);
    HDC canvas = CreateCompatibleDC(dc);
    SelectObject(canvas, source);
    BitBlt(canvas, rect.left + relx, rect.top + rely, rect.right - rect.left,
           rect.bottom - rect.top, 0, 0, 0, BLACKNESS);
    DeleteDC(canvas);
    ReleaseDC(window, dc);
}
