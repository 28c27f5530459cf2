/*
 * Copies rows between byte-per-pixel buffers and the row maker, lending the buffer's own row where
 * it covers the count.
 */
#include "generator/grey_views.h"
#include "generator/stereogram.h"
#include <algorithm>
#include <cstring>

DepthRow GreyDepthReader::operator()(short y, short count, BYTE* depth) const {
    if (y < height_ && count <= width_) return {pixels_ + std::size_t(y) * width_};
    short inside = 0;
    if (y < height_) {
        inside = std::min(count, width_);
        std::memcpy(depth, pixels_ + std::size_t(y) * width_, inside);
    }
    // For a row below the picture inside is still 0, so all of depth is filled.
    std::fill(depth + inside, depth + count, kOutsideDepth);
    return {depth};
}

void GreyDotWriter::operator()(short y, short count, const BYTE* dots) const {
    if (y >= height_) return;
    std::memcpy(pixels_ + std::size_t(y) * width_, dots, std::min(count, width_));
}
