#pragma once
// Packed DIBs: header, colour table and bottom-up pixel rows in one movable global block.
// The measuring functions take a pointer to a block that the caller has locked; a header
// whose size field is exactly 40 is an info header, any other is read as a core header.
#include "platform/win16.h"

// The first pixel row: the header's size (low 16 bits) and the colour table past the start.
LPSTR FindDIBBits(LPSTR lpbi);
// Width and height: biWidth and biHeight, or bcWidth and bcHeight widened as signed values.
DWORD DIBWidth(LPSTR lpDIB);
DWORD DIBHeight(LPSTR lpDIB);
// Bytes of the colour table: 4 an entry after an info header, 3 after a core header.
WORD PaletteSize(LPSTR lpbi);
// Entries of the colour table: biClrUsed when set, else 2, 16 or 256 for 1, 4 or 8 bits, else 0.
WORD DIBNumColors(LPSTR lpbi);
