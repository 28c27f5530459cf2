#include "generator/grey_views.h"
#include "generator/stereogram.h"
#include <algorithm>
#include <cstring>

void GreyDepthReader::operator()(short y, short count, BYTE* depth) const {
    short inside = 0;
    if (y < height_) {
        inside = std::min(count, width_);
        std::memcpy(depth, pixels_ + std::size_t(y) * width_, inside);
    }
    std::fill(depth + inside, depth + count, kOutsideDepth);
}

void GreyDotWriter::operator()(short y, short count, const BYTE* dots) const {
    if (y >= height_) return;
    std::memcpy(pixels_ + std::size_t(y) * width_, dots, std::min(count, width_));
}
