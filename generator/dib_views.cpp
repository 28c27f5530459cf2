/*
 * Reads depth samples from, and writes dots into, bitmaps that stay the caller's. Row y starts
 * height - 1 - y strides into the bits, and both views clip a request to the picture's width and
 * height.
 */
#include "generator/dib_views.h"
#include "generator/stereogram.h"
#include <algorithm>
#include <cstring>

DibDepthReader::DibDepthReader(const BYTE* bits, short width, short height, int bitsPerPixel)
    : bits_(bits), width_(width), height_(height), bytesPerPixel_(bitsPerPixel / 8),
      stride_(DibRowBytes(std::size_t(width), std::size_t(bitsPerPixel))) {}

DepthRow DibDepthReader::operator()(short y, short count, BYTE* depth) const {
    short inside = 0;
    if (y < height_) {
        const BYTE* row = bits_ + std::size_t(height_ - 1 - y) * stride_;
        // Leaves the depth buffer untouched; the row must hold count pixels, since nothing is
        // filled in past its end.
        if (count <= width_ && bytesPerPixel_ == 4) return {row, DepthRow::Form::Pixels32};
        inside = std::min(count, width_);
        if (bytesPerPixel_ == 4)
            FastestRowForm().readGreys32(row, depth, inside);
        else
            FastestRowForm().readGreys24(row, depth, inside);
    }
    // Below the picture inside is still 0, so the whole row is filled.
    std::fill(depth + inside, depth + count, kOutsideDepth);
    return {depth};
}

Dib1DotWriter::Dib1DotWriter(BYTE* bits, short width, short height)
    : bits_(bits), width_(width), height_(height), stride_(DibRowBytes(std::size_t(width), 1)) {}

void Dib1DotWriter::operator()(short y, short count, const BYTE* dots) const {
    if (y >= height_) return;
    const short stored = std::min(count, width_);
    BYTE* out = bits_ + std::size_t(height_ - 1 - y) * stride_;
    const int whole = stored / 8, rest = stored % 8;
    const RowForm& rowForm = FastestRowForm();
    rowForm.packDots(dots, out, 8 * whole);
    if (rest == 0) return;
    BYTE tail[8] = {};
    std::memcpy(tail, dots + 8 * whole, rest);
    BYTE packed;
    rowForm.packDots(tail, &packed, 8);
    // For 13 stored dots, whole is 1 and rest is 5: the mask 0xF8 replaces the top five bits of
    // byte 1 and keeps its low three.
    const BYTE written = BYTE(0xFF << (8 - rest));
    out[whole] = BYTE((out[whole] & ~written) | (packed & written));
}
