/*
 * Fills a depth bitmap and turns it into dots in two separate calls; TakeShownDepth goes first,
 * since MakeLiveStereogram reads the depth it left.
 */
#include "editor/live_stereogram.h"

#include "common/globals.h"
#include "editor/child.h"
#include "editor/synthesis.h"

void TakeShownDepth(HDC dc, HBITMAP depth) {
    const HDC into = CreateCompatibleDC(dc);
    const HDC canvas = CreateCompatibleDC(dc);
    const HGDIOBJ oldInto = SelectObject(into, depth);
    const HGDIOBJ oldCanvas = SelectObject(canvas, bmptmp);
    BitBlt(into, 0, 0, 640, 480, canvas, 0, 0, SRCCOPY);
    if (firsttime == VIEW_DEPTH && ChldWnd) {
        const HWND edit = ChldWnd->hWnd;
        RECT shown;
        GetClientRect(edit, &shown);
        const HDC window = GetDC(edit);
        // Window pixel (0, 0) is canvas pixel (relx, rely): with relx 100, window column 5 lands
        // in column 105.
        BitBlt(into, relx, rely, shown.right, shown.bottom, window, 0, 0, SRCCOPY);
        ReleaseDC(edit, window);
    }
    // Both bitmaps leave their contexts before these go; GetDIBits later needs `depth` selected
    // into none.
    SelectObject(canvas, oldCanvas);
    SelectObject(into, oldInto);
    DeleteDC(canvas);
    DeleteDC(into);
}

void MakeLiveStereogram(HDC dc, HBITMAP depth, HBITMAP dots) {
    // A tmpchecked of 0 falls back to FarorX.
    const StereogramSettings settings{
        bmpx, bmpy, offset, dot_density, show_focaldots, tmpchecked ? tmpchecked : FarorX};
    Random random(kLiveRandomStart);
    // Short of local memory the last picture stays: the program goes on.
    SynthesiseBitmaps(
        dc, depth, dots, settings, random, [](short, short) {}, [] {});
}
