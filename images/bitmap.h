#pragma once
// Grey conversion of loaded pictures.
#include "platform/win16.h"

// A palette of the DIB's colour table turned grey, through which a colour picture becomes
// the depth canvas; 0 for a DIB without a colour table.
HPALETTE DIBPaletteToGrey(HANDLE hDIB);

// A new bitmap of the picture's size in which every pixel is the grey of its colour by the
// same rule, (blue + red + green) / 3: a picture from the clipboard is shown, saved and made
// into a stereogram as the same heights. 0 when it cannot be made.
HBITMAP GreyBitmap(HBITMAP picture);

// Fills the depth canvas bmptmp with black, height 0, from (0, 0) to (640, 480);
// a larger canvas keeps the rest. The caller repaints the edit window.
void ClearBitmap();
