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

// Conversion between packed DIBs and device bitmaps. Each returns 0 on failure and leaves no
// block, context or palette selection behind; the caller owns what it gets.

// A new packed DIB of the bitmap, its colour table from the palette (0: the default palette).
HANDLE BitmapToDIB(HBITMAP hBitmap, HPALETTE hPal);
// A new device bitmap of the DIB, its colours as the display shows them through the palette.
HBITMAP DIBToBitmap(HANDLE hDIB, HPALETTE hPal);
// A palette of the DIB's colour table, or 0 for a DIB without one.
HPALETTE CreateDIBPalette(HANDLE hDIB);
// The device's palette size, else its colour count; a device with neither stops the program.
int PalEntriesOnDevice(HDC hDC);
// A palette whose entry i stands for slot i of the display's palette.
HPALETTE GetSystemPalette();

// The palette made from a DIB's colour table, entry by entry: `entry` gets a table entry
// (an RGBQUAD after an info header, an RGBTRIPLE after a core header) and whether it is an
// RGBQUAD. Shared by CreateDIBPalette and the grey conversion.
using TableEntryFn = PALETTEENTRY (*)(const BYTE* entry, bool info);
HPALETTE PaletteFromDIBTable(HANDLE hDIB, TableEntryFn entry);
