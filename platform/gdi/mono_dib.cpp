/*
 * Copies rows between 1-bit DIBs and monochrome images without unpacking pixels. Two table entries
 * leave just four possible maps (copy, invert, all 0, all 1), so each direction picks one
 * operation before its loop and runs it over every row inside the image.
 */
#include "platform/gdi/mono_dib.h"
#include "platform/gdi/bits.h"
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::gdi {

namespace {

// The operation that writes table entry 0 as `zero` and 1 as `one`.
BitOp MapBits(bool zero, bool one) {
    // The first mask keeps or drops the source bit and the second flips the result. With zero true
    // and one false they are 0xFF and 0xFF, which inverts; with both true they are 0 and 0xFF,
    // which gives all ones.
    return {zero == one ? std::uint8_t(0) : std::uint8_t(0xFF),
            zero ? std::uint8_t(0xFF) : std::uint8_t(0), false};
}

} // namespace

bool PutMonoScans(const DibLayout& layout, const void* bits, std::size_t available,
                  const std::vector<Rgb>& lut, int first, int count, int bottom, QImage* image) {
    if (available != SIZE_MAX && available / layout.rowBytes < static_cast<std::size_t>(count))
        return false;
    const BitOp op = MapBits(ToMono(lut[0]) == kWhite, ToMono(lut[1]) == kWhite);
    const int width = std::min(layout.width, image->width());
    const auto* in = static_cast<const std::uint8_t*>(bits);
    for (int k = 0; k < count; ++k, in += layout.rowBytes) {
        // The caller chooses `bottom`: at 9, scan 2 goes to row 7.
        const int y = bottom - (first + k);
        if (y >= 0 && y < image->height()) BitRun(image->scanLine(y), 0, in, 0, width, op);
    }
    return true;
}

void GetMonoScans(const DibLayout& layout, const QImage& image, unsigned black, unsigned white,
                  int first, int count, void* bits) {
    const BitOp op = MapBits(black & 1, white & 1);
    const int width = std::min(layout.width, image.width());
    // Rounds up to whole bytes: 13 pixels use 2, and the mask 0xF8 keeps the 5 bits used in the
    // second.
    const std::size_t used = (static_cast<std::size_t>(width) + 7) / 8;
    auto* out = static_cast<std::uint8_t*>(bits);
    for (int k = 0; k < count; ++k, out += layout.rowBytes) {
        const int y = layout.height - 1 - (first + k);
        if (y < 0 || y >= image.height()) {
            std::memset(out, 0, layout.rowBytes);
            continue;
        }
        BitRun(out, 0, image.constScanLine(y), 0, width, op);
        // the last byte's bits past the picture, and the row's padding, are 0
        if (width & 7) out[width >> 3] &= static_cast<std::uint8_t>(0xFF << (8 - (width & 7)));
        std::memset(out + used, 0, layout.rowBytes - used);
    }
}

} // namespace platform::gdi
