/*
 * Maps a dialog's client area to preview units; PreviewRegion converts through the mapping that
 * SetPreviewUnits has set, since regions are in pixels.
 */
#include "common/preview_units.h"

int SetPreviewUnits(HDC dc, HWND dialog, int wide, int high) {
    RECT client;
    GetClientRect(dialog, &client);
    // The mode comes first: fixed mapping modes ignore the extents.
    const int old = SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, wide, high);
    SetViewportExt(dc, client.right, client.bottom);
    return old;
}

HRGN PreviewRegion(HDC dc, const RECT& units) {
    POINT corners[2] = {{units.left, units.top}, {units.right, units.bottom}};
    LPtoDP(dc, corners, 2);
    return CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}
