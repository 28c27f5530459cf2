#pragma once
// Grey conversion of loaded pictures.
#include "platform/win16.h"

// A palette of the DIB's colour table turned grey, through which a colour picture becomes
// the depth canvas; 0 for a DIB without a colour table.
HPALETTE DIBPaletteToGrey(HANDLE hDIB);

// Fills the depth canvas bmptmp with black, height 0, from (0, 0) to (640, 480);
// a larger canvas keeps the rest. The caller repaints the edit window.
void ClearBitmap();
