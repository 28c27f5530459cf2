/*
 * Shows progress in a STATIC window by drawing on it directly. UpdateProgress keeps the last whole
 * percentage in the global lastpercent and skips the drawing while it stays the same, so it is
 * cheap to call for every row.
 */
#include "generator/ui/progress.h"
#include "common/globals.h"

#include <cstdio>

HWND CreateProgress(HWND parent, HINSTANCE instance, short x, short y, short width, short height) {
    HWND bar =
        CreateWindow("STATIC", "", WS_CHILD, x, y, width, height, parent, 0, instance, nullptr);
    if (!bar) return 0;
    ShowWindow(bar, SW_SHOW);
    HWND frame = CreateWindow("STATIC", "", WS_CHILD | SS_BLACKFRAME, 0, 0, width, height, bar, 0,
                              instance, nullptr);
    if (!frame) return 0;
    ShowWindow(frame, SW_SHOW);
    return bar;
}

short UpdateProgress(HWND bar, HBRUSH brush, LONG done, LONG total) {
    if (total < done) return 0;
    // 120 of 480 rows give 25; 124 still give 25 and draw nothing.
    LONG percent = done * 100 / total;
    if (percent == lastpercent) return 1;
    RECT client;
    GetClientRect(bar, &client);
    HDC dc = GetDC(bar);
    // The frame keeps one pixel at each edge. In a client 202 wide, 120 of 480 fills columns 1 to
    // 50, and white covers 52 to 200.
    LONG filled = (client.right - 2) * done / total;
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    PatBlt(dc, 1, 1, filled, client.bottom - 2, PATCOPY);
    SelectObject(dc, oldBrush);
    // The column right of the filled part is left as it was.
    if (filled + 2 < client.right)
        PatBlt(dc, filled + 2, 1, client.right - filled - 3, client.bottom - 2, WHITENESS);
    lastpercent = static_cast<short>(percent);
    char text[8];
    std::snprintf(text, sizeof text, "%d%%", lastpercent);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    // Drawn last, since both fills would cover the text.
    DrawText(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ReleaseDC(bar, dc);
    return 1;
}

short ClearProgress(HWND bar) {
    RECT client;
    GetClientRect(bar, &client);
    HDC dc = GetDC(bar);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    Rectangle(dc, 1, 1, client.right - 2, client.bottom - 2);
    SelectObject(dc, oldBrush);
    ReleaseDC(bar, dc);
    return 1;
}

void DestroyProgress(HWND bar) {
    // The frame is a child of the bar and goes with it.
    DestroyWindow(bar);
}
