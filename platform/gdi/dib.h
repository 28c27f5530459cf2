#pragma once
// Device-independent bitmaps as the DIB calls read and write them: the layout
// a header describes, checked before any pixel is touched, and the row
// conversions to and from RGB32.
#include "platform/gdi/colour.h"
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gdi {

struct DibLayout {
    bool core = false;
    int width = 0, height = 0;
    int bits = 0;
    DWORD compression = BI_RGB;
    unsigned colours = 0;       // colour-table entries read (1, 4 and 8 bits)
    std::size_t headerSize = 0; // 40 or 12
    std::size_t rowBytes = 0;   // one uncompressed row, padded to 4 bytes
    std::size_t sizeImage = 0;  // biSizeImage as given (the RLE stream's length)
    std::size_t TableBytes() const { return colours * (core ? 3 : 4); }
};

// Reads an info or core header of which `available` bytes may be read (header
// and colour table). False when it describes nothing drawable.
bool ReadLayout(const void* header, std::size_t available, DibLayout* layout);

// The colour table's colours (1, 4 and 8 bits), entries past the table black.
std::vector<Rgb> TableColours(const DibLayout& layout, const void* header);

// Decodes scan lines [first, first + count) of the DIB, counted from the
// bottom, into rows of `image` (RGB32, top-down, the DIB's width and height),
// each table index through `lut` (256 entries). `bits` holds row `first`
// first (for RLE, the whole stream; then first must be 0); `available` bytes
// may be read there. False for uncompressed pixels that would lie past that;
// the image is then left part-written. An RLE stream always gives a picture:
// what it says of pixels past a row or the picture is dropped, and what it
// leaves unsaid, ending early, stays at index 0.
bool DecodeRows(const DibLayout& layout, const void* bits, std::size_t available,
                const std::vector<Rgb>& lut, int first, int count, QImage* image);

// Picks the table entry nearest to a colour, remembering answers.
class Matcher {
  public:
    explicit Matcher(std::vector<Rgb> table) : table_(std::move(table)) {}
    unsigned Index(Rgb colour) {
        unsigned index;
        if (cache_.Find(colour, &index)) return index;
        index = NearestIn(table_.data(), static_cast<unsigned>(table_.size()), colour);
        cache_.Put(colour, index);
        return index;
    }

  private:
    std::vector<Rgb> table_;
    NearestCache cache_;
};

// Four pixels as twelve bytes of a 24-bit row, built in registers.
inline void PutFour24(BYTE* out, Rgb p0, Rgb p1, Rgb p2, Rgb p3) {
    const std::uint64_t low =
        (p0 & 0xFFFFFFull) | (std::uint64_t(p1 & 0xFFFFFF) << 24) | (std::uint64_t(p2) << 48);
    const std::uint32_t high = ((p2 >> 16) & 0xFF) | (p3 << 8);
    __builtin_memcpy(out, &low, 8);
    __builtin_memcpy(out + 8, &high, 4);
}

// Encodes rows of `image` (top-down) as scan lines [first, first + count) of a
// BI_RGB DIB of the layout's width and height, counted from the bottom, into
// `bits`; 1, 4 and 8 bits as the nearest entry of `matcher`'s table. Pixels
// outside the image come out as 0.
void EncodeRows(const DibLayout& layout, const QImage& image, Matcher* matcher, int first,
                int count, void* bits);

} // namespace platform::gdi
