#include "editor/gestures.h"
#include "editor/textbox.h"

#include "common/globals.h"
#include "common/rect.h"
#include "editor/history.h"
#include "editor/miscmain.h"
#include <cstdlib>

namespace {

// Client coordinates, negative outside the window while it has the capture.
short X(LPARAM point) {
    return static_cast<short>(LOWORD(point));
}
short Y(LPARAM point) {
    return static_cast<short>(HIWORD(point));
}

bool InProgress() {
    return markx != 0 && marky != 0;
}

// An anchor of 0 reads as no gesture: a gesture started on the top row or
// left column starts at 1 there.
short Anchor(short v) {
    return v == 0 ? 1 : v;
}

void Invalidate(HWND hWnd, const RECT& r) {
    InvalidateRect(hWnd, &r, FALSE);
}

void InvalidateView(HWND hWnd) {
    Invalidate(hWnd, RECT{0, 0, 639, 479});
}

void OvalOrBox(HWND hWnd, short x, short y) {
    if (!InProgress()) {
        markx = Anchor(x), marky = Anchor(y);
        edgex = edgey = 0;
    }
    oldx = edgex, oldy = edgey;
    edgex = static_cast<short>(std::abs(markx - x));
    edgey = static_cast<short>(std::abs(marky - y));
    if (oldx < edgex) oldx = edgex;
    if (oldy < edgey) oldy = edgey;
    RECT r;
    MakeRect(&r, markx - oldx, marky - oldy, 2 * oldx, 2 * oldy);
    Invalidate(hWnd, r);
    object = 1;
}

void PolygonSide(HWND hWnd, short x, short y) {
    if (!InProgress()) {
        pnum = 0;
        edgex = edgey = 0;
        markx = last[0].x = Anchor(x);
        marky = last[0].y = Anchor(y);
    }
    oldx = edgex, oldy = edgey;
    edgex = x, edgey = y;
    Invalidate(hWnd, RECT{0, 0, 640, 480});
    object = 1;
}

// The floating image, markx by marky, moves its centre from (oldx, oldy) to
// the pointer.
void MoveImage(HWND hWnd, short x, short y) {
    oldx = edgex, oldy = edgey;
    edgex = x, edgey = y;
    RECT now, before, both;
    MakeRect(&now, edgex - markx / 2, edgey - marky / 2, markx, marky);
    MakeRect(&before, oldx - markx / 2, oldy - marky / 2, markx, marky);
    UnionRect(&both, &now, &before);
    Invalidate(hWnd, both);
    object = 1;
}

void Text(HWND hWnd, short x, short y) {
    if (drawtext == 0) return;
    if (drawtext == 1) {
        // the paint measures the text and puts its size here
        markx = Anchor(x), marky = Anchor(y);
        oldx = edgex = x, oldy = edgey = y;
        // where it will lie is not known before that paint
        InvalidateRect(hWnd, nullptr, FALSE);
        object = 1;
        return;
    }
    MoveImage(hWnd, x, y);
}

void CutBox(HWND hWnd, short x, short y) {
    if (!InProgress()) {
        markx = Anchor(x), marky = Anchor(y);
        edgex = edgey = 0;
    }
    const RECT before = CutRect;
    CutRect = RECT{markx, marky, x, y};
    NORMALIZERECT(&CutRect);
    RECT both;
    UnionRect(&both, &before, &CutRect);
    Invalidate(hWnd, both);
    object = 1;
}

void Paste(HWND hWnd, short x, short y) {
    if (edgex == 0 && edgey == 0) edgex = x, edgey = y;
    MoveImage(hWnd, x, y);
}

// The rectangle of the floating image centred on (edgex, edgey).
void PlaceFloatingImage(HWND hWnd) {
    MakeRect(&rectFill, edgex - markx / 2, edgey - marky / 2, markx, marky);
    object = 1;
    InvalidateView(hWnd);
}

void FixVertex(HWND hWnd) {
    // a release with nothing dragged since the last vertex (a press that
    // started nothing) fixes no vertex
    if (edgex == 0 && edgey == 0) return;
    ++pnum;
    last[pnum] = POINT{edgex, edgey};
    // the last slot closes the polygon: at most 49 vertices
    if ((std::abs(last[pnum].x - markx) < 3 && std::abs(last[pnum].y - marky) < 3) || pnum == 49) {
        last[pnum] = POINT{markx, marky};
        markx = marky = 0;
    }
    oldx = static_cast<short>(std::abs(last[pnum].x - last[pnum - 1].x));
    oldy = static_cast<short>(std::abs(last[pnum].y - last[pnum - 1].y));
    edgex = edgey = 0;
    object = 1;
    InvalidateView(hWnd);
}

void Finish(HWND hWnd) {
    switch (checktype()) {
    case toolOval:
    case toolBox:
        MakeRect(&rectFill, markx - edgex, marky - edgey, 2 * edgex, 2 * edgey);
        markx = marky = 0;
        object = 1;
        InvalidateView(hWnd);
        break;
    case toolPoly:
        FixVertex(hWnd);
        break;
    case toolText:
        PlaceFloatingImage(hWnd);
        markx = marky = 0;
        drawtext = 0;
        break;
    case toolCross:
        if (pastebmp == 1) PlaceFloatingImage(hWnd);
        markx = marky = 0;
        break;
    default:
        break;
    }
}

} // namespace

BOOL PolygonOpen() {
    return pnum != 0 || drawcenter == 1 || (checktype() == toolPoly && InProgress());
}

void EndGesture(HWND hWnd) {
    // a release's commit waits for the paint
    if (object) UpdateWindow(hWnd);
    if (GetCapture() == hWnd) {
        ReleaseCapture();
        gestureEnded = 1;
    }
    bool wipe = true;
    if (PolygonOpen()) {
        // the sides it fixed are a step of their own
        CloseDepthStep();
        pnum = 0;
        drawcenter = 0;
        markx = marky = 0;
        edgex = edgey = 0;
    } else if (pastebmp == 1) {
        // pressed once it has a place
        wipe = edgex != 0 || edgey != 0;
        edgex = edgey = 0;
    } else if (drawtext == 2) {
        DeleteObject(bmptxt);
        bmptxt = 0;
        drawtext = 1;
        markx = marky = 0;
    } else {
        // the cut/copy box keeps the box marked so far, outline and all
        wipe = InProgress() && checktype() != toolCross;
        markx = marky = 0;
    }
    if (!wipe) return;
    object = 0;
    InvalidateRect(hWnd, nullptr, FALSE);
}

void EndToolWork(HWND hWnd) {
    EndGesture(hWnd);
    drawtext = 0;
    if (pastebmp != 1) return;
    DeleteObject(bmptxt);
    bmptxt = 0;
    pastebmp = 0;
    markx = marky = 0;
}

void GestureDown(HWND hWnd, WPARAM keys, LPARAM point) {
    gestureEnded = 0;
    if (firsttime == VIEW_STEREO) return;
    SetCapture(hWnd);
    if (drawcenter == 1) {
        oldx = X(point), oldy = Y(point);
        object = 1;
        InvalidateView(hWnd);
        return;
    }
    GestureMove(hWnd, keys,
                MAKELONG(static_cast<WORD>(Anchor(X(point))), static_cast<WORD>(Anchor(Y(point)))));
}

void GestureMove(HWND hWnd, WPARAM keys, LPARAM point) {
    if (firsttime == VIEW_STEREO || drawcenter == 1 || keys != MK_LBUTTON || gestureEnded) return;
    const short x = X(point), y = Y(point);
    switch (checktype()) {
    case toolOval:
    case toolBox:
        OvalOrBox(hWnd, x, y);
        break;
    case toolPoly:
        PolygonSide(hWnd, x, y);
        break;
    case toolText:
        Text(hWnd, x, y);
        break;
    case toolCross:
        if (pastebmp == 1)
            Paste(hWnd, x, y);
        else
            CutBox(hWnd, x, y);
        break;
    default:
        break;
    }
}

void GestureUp(HWND hWnd) {
    if (gestureEnded) {
        gestureEnded = 0;
        return;
    }
    if (firsttime == VIEW_STEREO) return;
    if (InProgress()) {
        Finish(hWnd);
    } else if (checktype() == toolText && drawtext == 0) {
        // the dialog takes the mouse
        ReleaseCapture();
        drawtext = RunTextBox(hWnd) == 1 ? 1 : 0;
    }
    ReleaseCapture();
}
