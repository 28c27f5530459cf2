#pragma once
// Reading the packed DIB out of a .bmp file: the headers first, then only what they
// announce, so that whatever follows the pixels is never read.
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"

// Reads the DIB that follows the file header of `file` (read up to there) and holds `size`
// bytes to the file's end; `offBits` is the file header's bfOffBits. Returns a new block
// (unlocked): a 12- or 40-byte header, the colour table, bottom-up rows of 1, 4, 8 or
// 24 bits, plain or RLE as stored, and 14 spare zero bytes; 0 when the file is refused.
// Rows stored top-down are turned, and 16- and 32-bit pixels become 24-bit ones.
HANDLE ReadPackedDIB(HFILE file, DWORD size, DWORD offBits);
