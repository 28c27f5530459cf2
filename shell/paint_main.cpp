// The main window's paint: the height gauges, the tool palette, the status
// line, and the layout of the edit window, its scroll bars and the progress bar.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "common/rect.h"
#include "editor/child.h"
#include "generator/ui/progress.h"

namespace {

struct PaletteButton {
    const HBITMAP* face;
    const DWORD* rop;
    short x, y;
};

// In the order they are drawn.
const PaletteButton kButtons[] = {
    {&hOval, &hitoval, 5, 300},  {&hBox, &hitbox, 38, 300},    {&hPoly, &hitpoly, 5, 333},
    {&hText, &hittext, 38, 333}, {&hCross, &hitcross, 5, 366},
};

void Blit(HDC dc, HDC memory, HBITMAP bitmap, int x, int y, int width, int height, DWORD rop) {
    SelectObject(memory, bitmap);
    BitBlt(dc, x, y, width, height, memory, 0, 0, rop);
}

void DrawRamp(HDC dc) {
    Rectangle(dc, 11, 1, 29, 259);
    for (int i = 0; i < 256; ++i)
        for (int x = 12; x <= 27; ++x)
            SetPixel(dc, x, i + 2, PALETTEINDEX(static_cast<WORD>(i)));
}

// Everything but a moved arrow; returns the brush the context had.
HGDIOBJ DrawAll(HWND hWnd, HDC dc, HDC memory) {
    for (const PaletteButton& button : kButtons)
        Blit(dc, memory, *button.face, button.x, button.y, 32, 32, *button.rop);
    DrawRamp(dc);
    Blit(dc, memory, hArrow, 30, ary, 10, 5, SRCCOPY);
    Blit(dc, memory, hArrow1, 0, ary1, 10, 5, SRCCOPY);

    RECT client;
    GetClientRect(hWnd, &client);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MakeRect(&StatusRect, client.left, client.bottom - 20, client.right - client.left, 20);
    Rectangle(dc, client.left, client.bottom - 20, client.right, client.bottom);
    if (hWndProgress == 0)
        hWndProgress = CreateProgress(hWnd, hInst, static_cast<short>(client.right - 200),
                                      static_cast<short>(client.bottom - 18), 200, 16);
    ClearProgress(hWndProgress);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, StatusString, -1, &StatusRect, 0);
    SetBkMode(dc, OPAQUE);
    return oldBrush;
}

// Places the edit window (at most 640 x 480) and its scroll bars; a bar that
// is not needed is hidden and its offset reset.
void LayOut(HWND hWnd) {
    RECT client;
    GetClientRect(hWnd, &client);
    int width = client.right - client.left - 91;
    int height = client.bottom - client.top - 30;
    HWND edit = ChldWnd->hWnd;
    if (width > 640) {
        width = 640;
        relx = 0;
        ShowScrollBar(edit, SB_HORZ, FALSE);
    } else {
        ShowScrollBar(edit, SB_HORZ, TRUE);
    }
    if (height > 480) {
        ShowScrollBar(edit, SB_VERT, FALSE);
        height = 480;
        rely = 0;
    } else {
        ShowScrollBar(edit, SB_VERT, TRUE);
    }
    MoveWindow(edit, 80, 10, width, height, TRUE);
    SetScrollRange(edit, SB_HORZ, 0, 640 - width, TRUE);
    SetScrollRange(edit, SB_VERT, 0, 480 - height, TRUE);
    MoveWindow(hWndProgress, client.right - 200, client.bottom - 18, 200, 16, TRUE);
}

} // namespace

void MainWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    HPALETTE oldPalette = SelectPalette(dc, bwpal, FALSE);
    RealizePalette(dc);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ oldBrush = 0;
    // A moved arrow is painted alone over its erased column, the right
    // gauge's first; anything else draws the whole window.
    if (ary != oldary) {
        Blit(dc, memory, hArrow, 30, ary, 10, 5, SRCCOPY);
        oldary = ary;
    } else if (ary1 != oldary1) {
        Blit(dc, memory, hArrow1, 0, ary1, 10, 5, SRCCOPY);
        oldary1 = ary1;
    } else {
        oldBrush = DrawAll(hWnd, dc, memory);
    }
    if (resize) LayOut(hWnd);
    if (oldBrush) SelectObject(dc, oldBrush);
    SelectPalette(dc, oldPalette, FALSE);
    DeleteDC(memory);
    EndPaint(hWnd, &ps);
}
