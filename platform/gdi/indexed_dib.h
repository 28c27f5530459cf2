#pragma once
// 8-bit DIBs and indexed bitmaps, whose rows are both table indices: copied
// row by row, each index through a map of at most 256 entries.
#include "platform/gdi/dib.h"

namespace platform::gdi {

// Writes scan lines [first, first + count) of an 8-bit BI_RGB DIB onto
// `image` (indexed), scan s on row height - 1 - s of the DIB; rows outside the
// image are skipped. `bits` holds scan `first` first and `available` bytes may
// be read there; `lut` gives the 256 entries' colours. False, with nothing
// written, when the scans would lie past those bytes or their colours do not
// fit the image's table.
bool PutIndexedScans(const DibLayout& layout, const void* bits, std::size_t available,
                     const std::vector<Rgb>& lut, int first, int count, QImage* image);

// Encodes rows of `image` (indexed) as scan lines [first, first + count) of a
// BI_RGB DIB of the layout's size into `bits`, as EncodeRows does: 8 and 32
// bits through each entry's answer, found once.
void GetIndexedScans(const DibLayout& layout, const QImage& image, Matcher* matcher, int first,
                     int count, void* bits);

} // namespace platform::gdi
