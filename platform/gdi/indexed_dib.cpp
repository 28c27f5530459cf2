/*
 * Carries rows between DIB scans and an indexed image, whose pixels are bytes that pick table
 * entries. Where it can, it works out one answer for each of the 256 entries before the row loop,
 * so that a pixel costs one lookup, or a plain byte copy when the map changes nothing. Going into
 * the image, a colour that finds no index ends the call before a pixel is written. Coming out, the
 * DIB's depth chooses the loop.
 */
#include "platform/gdi/indexed_dib.h"
#include "platform/gdi/pixels.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace platform::gdi {

bool PutIndexedScans(const DibLayout& layout, const void* bits, std::size_t available,
                     const std::vector<Rgb>& lut, int first, int count, QImage* image) {
    // SIZE_MAX stands for a length that is not checked. Dividing keeps the test clear of overflow:
    // with 1000 bytes and rows of 320, 3 scans fit and a count of 4 is refused.
    if (available != SIZE_MAX && available / layout.rowBytes < static_cast<std::size_t>(count))
        return false;
    // scans that cover every pixel take their own table: nothing else is left to show
    if (first == 0 && count == layout.height && layout.width == image->width() &&
        layout.height == image->height())
        FreeEntries(image);
    Indexer& indexer = IndexerFor(image);
    std::array<uchar, 256> entries;
    bool same = true;
    for (int i = 0; i < 256; ++i) {
        // Looks up all 256 entries, whether a pixel uses them or not, so `lut` must hold that many
        // and nothing in the row loop can fail.
        if (!indexer.Find(lut[i], &entries[i])) return false;
        same = same && entries[i] == i;
    }
    const int width = std::min(layout.width, image->width());
    const auto* in = static_cast<const uchar*>(bits);
    for (int k = 0; k < count; ++k, in += layout.rowBytes) {
        // Scans run bottom-up: at height 10, scan 0 lands on row 9 and scan 3 on row 6. A skipped
        // row still moves `in` on, in the loop header.
        const int y = layout.height - 1 - (first + k);
        if (y < 0 || y >= image->height()) continue;
        uchar* out = image->scanLine(y);
        if (same)
            std::memcpy(out, in, static_cast<std::size_t>(width));
        else
            for (int x = 0; x < width; ++x)
                out[x] = entries[in[x]];
    }
    return true;
}

void GetIndexedScans(const DibLayout& layout, const QImage& image, Matcher* matcher, int first,
                     int count, void* bits) {
    const std::array<Rgb, 256> colours = EntryColours(image);
    // each entry's answer, found once
    std::array<uchar, 256> entries;
    bool same = true;
    if (layout.bits == 8)
        for (int i = 0; i < 256; ++i) {
            entries[i] = static_cast<uchar>(colours[i] ? matcher->Index(colours[i]) : 0);
            same = same && (entries[i] == i || !colours[i]);
        }
    const bool greys = layout.bits == 32 && GreysAtTheirLevels(colours);
    // the words of a 32-bit DIB, whose fourth byte is 0
    std::array<std::uint32_t, 256> words32;
    if (layout.bits == 32 && !greys)
        for (int i = 0; i < 256; ++i)
            words32[i] = colours[i] & 0xFFFFFF;
    const int width = std::min(layout.width, image.width());
    // 5 pixels at 24 bits use 15 bytes, leaving 1 to clear in a 16-byte row. At 1 or 4 bits this
    // can round down, but those depths continue before `used` is read.
    const std::size_t used = static_cast<std::size_t>(width) * layout.bits / 8;
    std::vector<Rgb> row(layout.bits == 1 || layout.bits == 4 || layout.bits == 16 ? width : 0);
    auto* out = static_cast<uchar*>(bits);
    for (int k = 0; k < count; ++k, out += layout.rowBytes) {
        const int y = layout.height - 1 - (first + k);
        if (y < 0 || y >= image.height()) {
            std::memset(out, 0, layout.rowBytes);
            continue;
        }
        const uchar* in = image.constScanLine(y);
        if (layout.bits == 24) {
            int x = 0;
            for (; x + 4 <= width; x += 4)
                PutFour24(out + 3 * x, colours[in[x]], colours[in[x + 1]], colours[in[x + 2]],
                          colours[in[x + 3]]);
            for (; x < width; ++x)
                __builtin_memcpy(out + 3 * x, &colours[in[x]], 3);
        } else if (layout.bits != 8 && layout.bits != 32) {
            // other depths: the row in colour, encoded as a one-row picture
            ReadRun(image, 0, y, width, row.data());
            // A height of 1 makes row 0 of the wrapped buffer scan 0. The QImage borrows `row`
            // without copying, so the buffer must outlive the call.
            DibLayout one = layout;
            one.height = 1;
            EncodeRows(
                one,
                QImage(reinterpret_cast<const uchar*>(row.data()), width, 1, QImage::Format_RGB32),
                matcher, 0, 1, out);
            continue;
        } else if (layout.bits == 8 && same) {
            std::memcpy(out, in, used);
        } else if (layout.bits == 8) {
            for (int x = 0; x < width; ++x)
                out[x] = entries[in[x]];
        } else if (greys) {
            SpreadLevels(in, out, width, 0);
        } else {
            // four indices read at once, four words stored at once
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                std::uint32_t four;
                // On a little-endian machine the low byte is the leftmost pixel: indices 1, 2, 3,
                // 4 read as 0x04030201.
                __builtin_memcpy(&four, in + x, 4);
                const std::uint32_t words[4] = {words32[four & 0xFF], words32[(four >> 8) & 0xFF],
                                                words32[(four >> 16) & 0xFF], words32[four >> 24]};
                __builtin_memcpy(out + 4 * x, words, 16);
            }
            for (; x < width; ++x)
                __builtin_memcpy(out + 4 * x, &words32[in[x]], 4);
        }
        std::memset(out + used, 0, layout.rowBytes - used);
    }
}

} // namespace platform::gdi
