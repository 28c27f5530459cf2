/*
 * Works out from the first bytes of a DIB where its colour table, masks and pixels lie, or refuses
 * it. Core and info headers are first brought to one set of values, which the tests of size,
 * format and compression then share. The places of the parts follow from these values and are
 * compared with the bytes at hand. ReadPackedDIB calls this before it allocates the block, and
 * relies on the layout for its size and its copies.
 */
#include "images/reader/dibcheck.h"

#include <cstring>

namespace {

// Holds the table to 1024 bytes, the share that kDIBFrontMax sets aside for it.
constexpr std::uint64_t kMaxColours = 256;
constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr DWORD kCoreSize = sizeof(BITMAPCOREHEADER), kInfoSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD kMasksSize = 3 * sizeof(DWORD);
// Red, green and blue in that order, 5 bits each; used for 16-bit pixels that bring no masks.
constexpr DWORD kRgb555[3] = {0x7C00, 0x03E0, 0x001F};
constexpr DWORD kRgb888[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// Copied out because a field may lie at an address that is not aligned for its type.
template <class T> T Field(const BYTE* dib, std::size_t offset) {
    T value;
    std::memcpy(&value, dib + offset, sizeof value);
    return value;
}

// The info headers of later versions begin with the 40-byte one; from 52 bytes on they hold
// the colour masks where a 40-byte header is followed by them.
bool KnownInfoSize(DWORD size) {
    return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

bool KnownFormat(WORD bits, DWORD compression, bool core) {
    if (bits == 16 || bits == 32)
        return !core && (compression == BI_RGB || compression == BI_BITFIELDS);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    return compression == BI_RGB || (compression == BI_RLE8 && bits == 8) ||
           (compression == BI_RLE4 && bits == 4);
}

} // namespace

std::optional<DIBLayout> MeasureDIB(const BYTE* dib, DWORD frontSize, std::uint64_t size,
                                    DWORD offBits) {
    if (frontSize < sizeof(DWORD)) return std::nullopt;
    DIBLayout layout{};
    layout.headerSize = Field<DWORD>(dib, 0);
    layout.core = layout.headerSize == kCoreSize;
    // The fields below are read without further tests, so the whole header must be in the front
    // bytes.
    if ((!layout.core && !KnownInfoSize(layout.headerSize)) || frontSize < layout.headerSize)
        return std::nullopt;

    std::int64_t width, height;
    WORD planes;
    DWORD imageSize = 0, used = 0;
    layout.compression = BI_RGB;
    if (layout.core) {
        width = Field<WORD>(dib, offsetof(BITMAPCOREHEADER, bcWidth));
        height = Field<WORD>(dib, offsetof(BITMAPCOREHEADER, bcHeight));
        planes = Field<WORD>(dib, offsetof(BITMAPCOREHEADER, bcPlanes));
        layout.bits = Field<WORD>(dib, offsetof(BITMAPCOREHEADER, bcBitCount));
    } else {
        width = Field<LONG>(dib, offsetof(BITMAPINFOHEADER, biWidth));
        height = Field<LONG>(dib, offsetof(BITMAPINFOHEADER, biHeight));
        planes = Field<WORD>(dib, offsetof(BITMAPINFOHEADER, biPlanes));
        layout.bits = Field<WORD>(dib, offsetof(BITMAPINFOHEADER, biBitCount));
        layout.compression = Field<DWORD>(dib, offsetof(BITMAPINFOHEADER, biCompression));
        imageSize = Field<DWORD>(dib, offsetof(BITMAPINFOHEADER, biSizeImage));
        used = Field<DWORD>(dib, offsetof(BITMAPINFOHEADER, biClrUsed));
    }
    layout.topDown = height < 0;
    // In 64 bits even the lowest LONG, -2147483648, can be negated without overflow.
    if (layout.topDown) height = -height;
    // What the drawing layer cannot make a bitmap of would be read only to open as nothing.
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        width * height > kMaxBitmapPixels || planes != 1)
        return std::nullopt;
    if (!KnownFormat(layout.bits, layout.compression, layout.core) || used > kMaxColours)
        return std::nullopt;
    const bool compressed = layout.compression == BI_RLE8 || layout.compression == BI_RLE4;
    // Compressed rows are always stored bottom-up, and only their stored size tells their end.
    if (compressed && (layout.topDown || imageSize == 0)) return std::nullopt;

    layout.tableAt = layout.headerSize;
    // Bit fields follow a 40-byte header and lie at the same place inside the longer ones.
    const void* masks = layout.bits == 16 ? kRgb555 : kRgb888;
    // With a 40-byte header the masks fill bytes 40 to 51 and the table starts at 52. A 108-byte
    // header has them at 40 too, but its table starts at 108.
    if (layout.compression == BI_BITFIELDS) {
        if (layout.headerSize == kInfoSize) layout.tableAt += kMasksSize;
        if (frontSize < kInfoSize + kMasksSize) return std::nullopt;
        masks = dib + kInfoSize;
    }
    std::memcpy(layout.masks, masks, sizeof layout.masks);
    // A count of 0 means the full table: 16 entries for 4 bits, none for 24. A set count is taken
    // at any depth, so a 24-bit DIB may carry a table as well.
    const std::uint64_t colours = used != 0          ? used
                                  : layout.bits <= 8 ? std::uint64_t{1} << layout.bits
                                                     : 0;
    layout.tableBytes = colours * (layout.core ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD));
    layout.width = static_cast<std::uint64_t>(width);
    layout.rows = static_cast<std::uint64_t>(height);
    layout.rowBytes = DibRowBytes(layout.width, layout.bits);
    // For plain rows the size is computed and the header's biSizeImage ignored.
    layout.pixelBytes = compressed ? imageSize : layout.rowBytes * layout.rows;
    const std::uint64_t tableEnd = layout.tableAt + layout.tableBytes;
    // The caller copies the table out of the front bytes, so it must end within them.
    if (tableEnd > frontSize) return std::nullopt;
    layout.pixelsAt = tableEnd;
    // offBits counts from the start of the file, 14 bytes before the DIB. With a 40-byte header
    // and 256 colours the table ends at 1064: an offBits of 1078 changes nothing, 1080 moves the
    // pixels to 1066. A value that points into the headers or table, or past the end, is ignored
    // and the pixels are taken to follow the table. The first test keeps the subtraction from
    // wrapping.
    if (offBits >= kFileHeaderSize && offBits - kFileHeaderSize > tableEnd &&
        offBits - kFileHeaderSize < size)
        layout.pixelsAt = offBits - kFileHeaderSize;
    // Pixels cut short are refused; bytes left over after them are allowed.
    if (layout.pixelsAt + layout.pixelBytes > size) return std::nullopt;
    return layout;
}
