#pragma once
// What one paint of the edit window draws with, and the ways it moves pixels
// between the window, the depth canvas and the floating image.
#include "platform/win16.h"

struct EditPaint {
    HDC window; // the paint's context, the grey palette realised
    HDC canvas; // a memory context for the canvas or the stereogram
    HDC image;  // a memory context for the floating image
    HPEN rubber;
    RECT update; // the paint's update rectangle
};

// Shows 640 x 480 pixels of `bitmap` from its point (relx, rely) at the
// window's (0, 0); the window clips the rest.
void Show(const EditPaint& paint, HBITMAP bitmap);
// Copies the canvas under `area` back onto the window, wiping a preview.
void Restore(const EditPaint& paint, RECT area);
// The edit window's only two writers of the canvas; each makes its change a
// step of the history (editor/history.h), which marks the canvas changed.
// Writes the window's pixels from (0, 0), as many as the update rectangle
// holds, into the canvas at (relx, rely): what a commit drew becomes depth.
// `joinsNext`: a polygon's side, which the rest of the polygon joins.
void KeepInCanvas(const EditPaint& paint, bool joinsNext = false);
// Copies `image` into the canvas at window rectangle `area` of the view.
void PlaceInCanvas(const EditPaint& paint, HBITMAP image, RECT area);

// Each tool's preview of a gesture in progress, drawn on the window only,
// and its commit of the finished shape into the canvas.
void PreviewOval(const EditPaint& paint);
void PreviewBox(const EditPaint& paint);
void PreviewPolygon(const EditPaint& paint);
void PreviewText(const EditPaint& paint);
void PreviewCutBox(const EditPaint& paint); // or the pasted item
void CommitOval(const EditPaint& paint);
void CommitBox(const EditPaint& paint);
void CommitPolygon(const EditPaint& paint);
void CommitText(const EditPaint& paint);
void CommitCutBox(const EditPaint& paint); // the pasted item, if one waits

// An object selected into a context for as long as the selection lives;
// one made for the selection (`made`) is deleted after it.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object, bool made = false)
        : dc_(dc), object_(object), made_(made), old_(SelectObject(dc, object)) {}
    ~Selection() {
        SelectObject(dc_, old_);
        if (made_) DeleteObject(object_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ object_;
    bool made_;
    HGDIOBJ old_;
};

// A solid one-pixel pen and a solid brush of one palette index: a shape's
// level, filled with its outline in the same grey.
struct LevelInk {
    LevelInk(HDC dc, WORD index)
        : pen(dc, CreatePen(PS_SOLID, 1, PALETTEINDEX(index)), true),
          brush(dc, CreateSolidBrush(PALETTEINDEX(index)), true) {}
    Selection pen, brush;
};
