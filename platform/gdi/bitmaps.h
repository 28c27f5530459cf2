#pragma once
// Making bitmaps: in the formats the layer holds, for the calls that make them.
#include "platform/gdi/context.h"

namespace platform::gdi {

// A new bitmap of black pixels reporting `bitsPixel` (1 is monochrome), or 0
// when the size is not one the layer makes.
HBITMAP MakeBitmap(int width, int height, int bitsPixel);
// A new bitmap in the format of what `dc` draws on: monochrome for a memory
// context holding a monochrome bitmap, else colour with the device's bit count.
HBITMAP CompatibleBitmap(const DC& dc, int width, int height);

// The colour table that a palette gives a DIB of `bits` bits (1, 4 or 8):
// the default palette gives black and white, the 16 standard colours, or its
// 20 colours at both ends of 256; a logical palette its first entries, the
// rest black. `used` is how many of them are its own.
std::vector<Rgb> PaletteTable(const Palette& palette, int bits, unsigned* used);

// A DIB's table colours as this context shows them: through its logical
// palette (nearest entry), or as black or white on a monochrome target.
void ShowThrough(const DC& dc, bool mono, std::vector<Rgb>* colours);
// The same for the pixels of an image's rows [top, bottom).
void ShowThrough(const DC& dc, bool mono, QImage* image, int top, int bottom);

} // namespace platform::gdi
