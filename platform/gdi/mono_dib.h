#pragma once
// One-bit DIBs and monochrome bitmaps, whose rows are both bits: copied row by
// row, each table colour (black or white as a monochrome target shows it)
// mapping 0 and 1 by one byte operation.
#include "platform/gdi/dib.h"

namespace platform::gdi {

// Writes scan lines [first, first + count) of a 1-bit BI_RGB DIB onto
// `image` (monochrome), scan s on row `bottom` - s; rows outside the image
// are skipped. `bits` holds scan `first` first and `available` bytes may be
// read there; `lut` gives entries 0 and 1. False, with nothing written, when
// the scans would lie past those bytes.
bool PutMonoScans(const DibLayout& layout, const void* bits, std::size_t available,
                  const std::vector<Rgb>& lut, int first, int count, int bottom, QImage* image);

// Encodes rows of `image` (monochrome) as scan lines [first, first + count)
// of a 1-bit BI_RGB DIB of the layout's size into `bits`, as EncodeRows does:
// black as table entry `black`, white as `white`, pixels outside the image 0.
void GetMonoScans(const DibLayout& layout, const QImage& image, unsigned black, unsigned white,
                  int first, int count, void* bits);

} // namespace platform::gdi
