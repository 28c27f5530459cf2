#pragma once
// Grey conversion of loaded pictures.
#include "platform/win16.h"

// A palette of the DIB's colour table turned grey, through which a colour picture becomes
// the depth canvas; 0 for a DIB without a colour table.
HPALETTE DIBPaletteToGrey(HANDLE hDIB);
