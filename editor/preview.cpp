// The previews of a gesture in progress, drawn on the window only. Each first
// restores from the canvas the whole area the gesture invalidated, which holds
// the last preview even when several moves came before one paint, then draws
// the new one.
#include "common/globals.h"
#include "editor/text_image.h"
#include "editor/view.h"

namespace {

// An outline without fill in the rubber band's dashes.
void Outline(const EditPaint& paint, BOOL (*figure)(HDC, int, int, int, int), RECT r) {
    const Selection pen(paint.window, paint.rubber);
    const Selection brush(paint.window, GetStockObject(NULL_BRUSH));
    figure(paint.window, r.left, r.top, r.right, r.bottom);
}

void OvalOrBox(const EditPaint& paint, BOOL (*figure)(HDC, int, int, int, int)) {
    Restore(paint, paint.update);
    Outline(paint, figure,
            RECT{static_cast<short>(markx - edgex), static_cast<short>(marky - edgey),
                 static_cast<short>(markx + edgex), static_cast<short>(marky + edgey)});
}

// The floating image centred on (edgex, edgey).
void FloatingImage(const EditPaint& paint) {
    Restore(paint, paint.update);
    const Selection image(paint.image, bmptxt);
    BitBlt(paint.window, edgex - markx / 2, edgey - marky / 2, markx, marky, paint.image, 0, 0,
           SRCCOPY);
}

} // namespace

// The side being dragged, or, right after a vertex was fixed, that side
// written into the canvas in white.
void PreviewPolygon(const EditPaint& paint) {
    if (edgex != 0 && edgey != 0) {
        Restore(paint, paint.update);
        const Selection pen(paint.window, paint.rubber);
        MoveTo(paint.window, last[pnum].x, last[pnum].y);
        LineTo(paint.window, edgex, edgey);
        return;
    }
    if (pnum < 1) return; // the pointer on column or row 0 before any side
    Show(paint, bmptmp);
    {
        const Selection white(paint.window, CreatePen(PS_SOLID, 1, PALETTEINDEX(255)), true);
        MoveTo(paint.window, last[pnum - 1].x, last[pnum - 1].y);
        LineTo(paint.window, last[pnum].x, last[pnum].y);
    }
    KeepInCanvas(paint, true);
}

void PreviewText(const EditPaint& paint) {
    if (drawtext == 0) return;
    if (drawtext == 1) {
        MeasureText(paint, &markx, &marky);
        bmptxt = CreateBitmap(markx, marky, 1, 8, nullptr);
        drawtext = 2;
    }
    RenderText(paint, static_cast<short>(edgex - markx / 2), static_cast<short>(edgey - marky / 2),
               markx, marky);
    FloatingImage(paint);
}

void PreviewOval(const EditPaint& paint) {
    OvalOrBox(paint, Ellipse);
}

void PreviewBox(const EditPaint& paint) {
    OvalOrBox(paint, Rectangle);
}

void PreviewCutBox(const EditPaint& paint) {
    if (pastebmp == 1) {
        FloatingImage(paint);
        return;
    }
    Restore(paint, paint.update);
    Outline(paint, Rectangle, CutRect);
}
