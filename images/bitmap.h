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

// A new packed DIB of a 24-bit one (40-byte header, no table, as the layer reads a picture
// file): 8 bits a pixel with a table of 256 greys, entry i the grey i, each pixel the grey
// of its colour by the same rule. 0 for another DIB or too little memory.
HANDLE GreyDIB(HANDLE hDIB);

// Fills the depth canvas bmptmp with black, height 0, from (0, 0) to (640, 480);
// a larger canvas keeps the rest. The caller repaints the edit window.
void ClearBitmap();
