#pragma once
// The text tool's floating image: the text in the top level's grey over the
// canvas it lies on.
#include "editor/view.h"

// TextString's size in the font of `lf`: an empty text is an image one pixel
// wide, carrying only the canvas, so that placing it ends like any other.
void MeasureText(const EditPaint& paint, short* width, short* height);
// Fills bmptxt, `width` x `height`, with the canvas under the window point
// (left, top) and draws the text over it, transparent, in grey ary + 1
// (255 at the top level).
void RenderText(const EditPaint& paint, short left, short top, short width, short height);
