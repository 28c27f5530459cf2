// The commits of finished shapes into the depth canvas: ovals and boxes as
// stacks of shrinking levels, polygons hatched and then as levels about the
// clicked centre, text and pasted items as they were last shown.
#include "common/globals.h"
#include "common/rect.h"
#include "editor/child.h"
#include "editor/paint.h"
#include "editor/text_image.h"
#include "editor/view.h"

namespace {

void OvalOrBox(const EditPaint& paint, BOOL (*figure)(HDC, int, int, int, int)) {
    Show(paint, bmptmp);
    // A rectangle without width or height has no levels.
    if (rectFill.right != rectFill.left && rectFill.bottom != rectFill.top) {
        const OBJINFO o = initdraw(rectFill);
        int c = ary + 1;
        for (short rad = o.radius; rad >= o.radiusstep;
             rad = static_cast<short>(rad - o.radiusstep)) {
            const LevelInk ink(paint.window, LevelGrey(c));
            const RECT r = findradius(o, rad);
            figure(paint.window, r.left, r.top, r.right, r.bottom);
            c -= o.colorstep;
        }
    }
    KeepInCanvas(paint);
}

// The closed polygon, hatched on the window while its centre is awaited.
void Hatched(const EditPaint& paint) {
    Show(paint, bmptmp);
    const Selection hatch(paint.window, CreateHatchBrush(HS_CROSS, PALETTERGB(255, 0, 0)), true);
    Polygon(paint.window, last, pnum);
    drawcenter = 1;
}

// The polygon's levels about (oldx, oldy), outermost first, each turned by
// `angle` more than the one outside it.
void PolygonLevels(const EditPaint& paint) {
    int c = ary + 1;
    const int colorstep = (ary - ary1) / step;
    drawcenter = 0;
    const HLOCAL room = LocalAlloc(LHND, static_cast<UINT>(pnum * sizeof(POINT)));
    auto* points = room ? static_cast<POINT*>(LocalLock(room)) : nullptr;
    if (!points) {
        if (room) LocalFree(room);
        MessageBox(ChldWnd->hWnd, "Out of Memory", szAppName, MB_OK | MB_ICONSTOP);
        PostQuitMessage(1);
        pnum = 0;
        return;
    }
    short turn = 0;
    for (short level = step; level >= 1; --level) {
        CreatePoints(points, level, turn);
        turn = static_cast<short>(turn + angle);
        const LevelInk ink(paint.window, LevelGrey(c));
        Polygon(paint.window, points, pnum);
        c -= colorstep;
    }
    LocalUnlock(room);
    LocalFree(room);
    KeepInCanvas(paint);
    pnum = 0;
}

// The floating image into the canvas at rectFill; the window shows the result.
void PlaceImage(const EditPaint& paint) {
    PlaceInCanvas(paint, bmptxt, rectFill);
    Restore(paint, paint.update);
    DeleteObject(bmptxt);
    bmptxt = 0;
}

} // namespace

void CommitOval(const EditPaint& paint) {
    OvalOrBox(paint, Ellipse);
}

void CommitBox(const EditPaint& paint) {
    OvalOrBox(paint, Rectangle);
}

void CommitPolygon(const EditPaint& paint) {
    if (drawcenter == 0)
        Hatched(paint);
    else
        PolygonLevels(paint);
}

// The text drawn afresh where it is placed, so that it carries the canvas of
// that place even when the release came before the paint of the last move,
// or before any paint measured it.
void CommitText(const EditPaint& paint) {
    short width = rectFill.right - rectFill.left, height = rectFill.bottom - rectFill.top;
    if (!bmptxt) {
        MeasureText(paint, &width, &height);
        MakeRect(&rectFill, edgex - width / 2, edgey - height / 2, width, height);
        bmptxt = CreateBitmap(width, height, 1, 8, nullptr);
    }
    RenderText(paint, rectFill.left, rectFill.top, width, height);
    PlaceImage(paint);
}

void CommitCutBox(const EditPaint& paint) {
    if (pastebmp != 1) return;
    PlaceImage(paint);
    pastebmp = 0;
}
