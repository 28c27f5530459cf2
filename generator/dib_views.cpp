#include "generator/dib_views.h"
#include "generator/stereogram.h"
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

std::size_t RowBytes(short width, int bitsPerPixel) {
    return (std::size_t(width) * bitsPerPixel + 31) / 32 * 4;
}

// Eight dot row entries (0 or 255) as one byte of a 1-bit row: the multiplication moves the low
// bit of byte k to bit 63 - k, and no two products meet, so nothing carries.
BYTE PackEight(const BYTE* dots) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t eight;
    std::memcpy(&eight, dots, sizeof eight);
    return BYTE(((eight & 0x0101010101010101u) * 0x8040201008040201u) >> 56);
}

// g = (B + G + R) / 3 for count pixels. Vectorising the triples needs byte shuffles, which the
// base x86-64 set lacks, so x86-64 also gets a clone for processors that have them.
#if defined(__x86_64__)
__attribute__((target_clones("default", "arch=x86-64-v2")))
#endif
void ReadGreys(const BYTE* pixel, BYTE* depth, short count) {
    for (short x = 0; x < count; ++x, pixel += 3)
        depth[x] = BYTE((pixel[0] + pixel[1] + pixel[2]) / 3);
}

} // namespace

Dib24DepthReader::Dib24DepthReader(const BYTE* bits, short width, short height)
    : bits_(bits), width_(width), height_(height), stride_(RowBytes(width, 24)) {}

void Dib24DepthReader::operator()(short y, short count, BYTE* depth) const {
    short inside = 0;
    if (y < height_) {
        inside = std::min(count, width_);
        ReadGreys(bits_ + std::size_t(height_ - 1 - y) * stride_, depth, inside);
    }
    std::fill(depth + inside, depth + count, kOutsideDepth);
}

Dib1DotWriter::Dib1DotWriter(BYTE* bits, short width, short height)
    : bits_(bits), width_(width), height_(height), stride_(RowBytes(width, 1)) {}

void Dib1DotWriter::operator()(short y, short count, const BYTE* dots) const {
    if (y >= height_) return;
    const short stored = std::min(count, width_);
    BYTE* out = bits_ + std::size_t(height_ - 1 - y) * stride_;
    const int whole = stored / 8, rest = stored % 8;
    for (int i = 0; i < whole; ++i)
        out[i] = PackEight(dots + 8 * i);
    if (rest == 0) return;
    BYTE tail[8] = {};
    std::memcpy(tail, dots + 8 * whole, rest);
    const BYTE written = BYTE(0xFF << (8 - rest));
    out[whole] = BYTE((out[whole] & ~written) | (PackEight(tail) & written));
}
