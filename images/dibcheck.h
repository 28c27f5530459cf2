#pragma once
// What the reader accepts of a .bmp file. Every size that the header announces is checked
// against the bytes that are there, in 64 bits, and the variants that today's programs
// write (longer info headers, rows stored top-down, a gap before the pixels) become the
// packed DIB that the rest of the program knows.
#include "platform/win16.h"

// `raw` (unlocked) holds the `size` bytes that followed a file header whose bfOffBits was
// `offBits`, then 14 spare zero bytes. Returns `raw` when it is sound as it stands; a new
// block with a 12- or 40-byte header, the colour table, bottom-up rows and 14 spare zero
// bytes when it had to be rearranged (raw is freed); or 0 when the file is refused (raw is
// freed too).
HANDLE CheckedDIB(HANDLE raw, DWORD size, DWORD offBits);
