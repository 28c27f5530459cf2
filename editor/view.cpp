/*
 * Copies pixels between the window and a bitmap selected into the canvas context. In all four
 * functions window point (x, y) matches bitmap point (x + relx, y + rely). Those that write the
 * canvas open a depth step on the changed rectangle, in canvas coordinates, before the copy and
 * close it after.
 */
#include "editor/view.h"

#include "common/globals.h"
#include "common/rect.h"
#include "editor/history.h"

void Show(const EditPaint& paint, HBITMAP bitmap) {
    SelectObject(paint.canvas, bitmap);
    BitBlt(paint.window, 0, 0, 640, 480, paint.canvas, relx, rely, SRCCOPY);
}

void Restore(const EditPaint& paint, RECT area) {
    SelectObject(paint.canvas, bmptmp);
    BitBlt(paint.window, area.left, area.top, area.right - area.left, area.bottom - area.top,
           paint.canvas, area.left + relx, area.top + rely, SRCCOPY);
}

void KeepInCanvas(const EditPaint& paint, bool joinsNext) {
    const int width = paint.update.right - paint.update.left,
              height = paint.update.bottom - paint.update.top;
    RECT changed;
    MakeRect(&changed, relx, rely, width, height);
    BeginDepthStep(changed);
    SelectObject(paint.canvas, bmptmp);
    BitBlt(paint.canvas, relx, rely, width, height, paint.window, 0, 0, SRCCOPY);
    EndDepthStep(joinsNext);
}

void PlaceInCanvas(const EditPaint& paint, HBITMAP image, RECT area) {
    RECT changed;
    MakeRect(&changed, relx + area.left, rely + area.top, area.right - area.left,
             area.bottom - area.top);
    BeginDepthStep(changed);
    SelectObject(paint.canvas, bmptmp);
    // Puts the context's former bitmap back when the function returns; image itself is not
    // deleted, as made stays false.
    const Selection selected(paint.image, image);
    BitBlt(paint.canvas, relx + area.left, rely + area.top, area.right - area.left,
           area.bottom - area.top, paint.image, 0, 0, SRCCOPY);
    EndDepthStep();
}
