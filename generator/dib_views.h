#pragma once
#include "generator/row_form.h"
#include "platform/types.h"
#include <cstddef>

// Views over the pixel rows of bottom-up device-independent bitmaps (the last row first, each
// row padded to 4 bytes): the canvas as GetDIBits gives it at 24 or 32 bits and the stereogram
// as SetDIBits takes it at 1 bit.

// Depth samples g = (R + G + B) / 3 from pixels stored B, G, R, at bitsPerPixel 24 or 32 (the
// fourth byte unused); 0 outside the picture. Rows of 32-bit pixels wide enough are handed over
// in place.
class DibDepthReader {
  public:
    DibDepthReader(const BYTE* bits, short width, short height, int bitsPerPixel);
    DepthRow operator()(short y, short count, BYTE* depth) const;

  private:
    const BYTE* bits_;
    short width_, height_;
    int bytesPerPixel_;
    std::size_t stride_;
};

// Dots as bits, the leftmost pixel in the top bit, 1 white and 0 black. Columns at or beyond the
// width are dropped; pixels not written keep their bits.
class Dib1DotWriter {
  public:
    Dib1DotWriter(BYTE* bits, short width, short height);
    void operator()(short y, short count, const BYTE* dots) const;

  private:
    BYTE* bits_;
    short width_, height_;
    std::size_t stride_;
};
