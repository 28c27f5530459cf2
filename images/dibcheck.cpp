/*
 * Decides whether the DIB of a .bmp file can be used and brings it to one plain form. CheckedDIB
 * has Measure read the header and work out a Layout, or refuse. AsItStands then tells whether the
 * block already has the plain form, and if not Rearranged copies the parts into a new block. The
 * two later steps rely on the bounds that Measure has proved and check none of their own.
 */
#include "images/dibcheck.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr std::int64_t kMaxSide = 32767;
// 67,108,864 pixels: at the full width of 32767, 2048 rows pass and 2049 do not.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
constexpr std::uint64_t kMaxColours = 256;
constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr DWORD kCoreSize = sizeof(BITMAPCOREHEADER), kInfoSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD kSpare = kFileHeaderSize;

// Where the parts of the DIB lie in the bytes read, in 64 bits so that nothing wraps.
struct Layout {
    DWORD headerSize; // as stored: 12, 40, or a longer info header
    bool core;
    bool topDown;
    std::uint64_t tableBytes;
    std::uint64_t pixelsAt;
    std::uint64_t pixelBytes;
    std::uint64_t rowBytes;
    std::uint64_t rows;
};

template <class T> T Field(const BYTE* dib, std::size_t offset) {
    T value;
    // Copied bytewise, so the field need not be aligned.
    std::memcpy(&value, dib + offset, sizeof value);
    return value;
}

// The info headers of later versions begin with the 40-byte one; their extra fields are
// not used here.
bool KnownInfoSize(DWORD size) {
    return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

bool KnownFormat(WORD bits, DWORD compression) {
    // 16 and 32 bits are refused, as are colour masks, so nothing is lost when a longer header is
    // cut down.
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    return compression == BI_RGB || (compression == BI_RLE8 && bits == 8) ||
           (compression == BI_RLE4 && bits == 4);
}

std::optional<Layout> Measure(const BYTE* dib, std::uint64_t size, DWORD offBits) {
    // The size field must be there before it is read, and the whole header, tested next, before
    // any other field.
    if (size < sizeof(DWORD)) return std::nullopt;
    Layout layout{};
    layout.headerSize = Field<DWORD>(dib, 0);
    layout.core = layout.headerSize == kCoreSize;
    if ((!layout.core && !KnownInfoSize(layout.headerSize)) || size < layout.headerSize)
        return std::nullopt;

    std::int64_t width, height;
    WORD bits;
    DWORD compression = BI_RGB, imageSize = 0, used = 0;
    if (layout.core) {
        // Core sides are unsigned 16-bit values, so a core DIB cannot be top-down.
        width = Field<WORD>(dib, offsetof(BITMAPCOREHEADER, bcWidth));
        height = Field<WORD>(dib, offsetof(BITMAPCOREHEADER, bcHeight));
        bits = Field<WORD>(dib, offsetof(BITMAPCOREHEADER, bcBitCount));
    } else {
        width = Field<LONG>(dib, offsetof(BITMAPINFOHEADER, biWidth));
        height = Field<LONG>(dib, offsetof(BITMAPINFOHEADER, biHeight));
        bits = Field<WORD>(dib, offsetof(BITMAPINFOHEADER, biBitCount));
        compression = Field<DWORD>(dib, offsetof(BITMAPINFOHEADER, biCompression));
        imageSize = Field<DWORD>(dib, offsetof(BITMAPINFOHEADER, biSizeImage));
        used = Field<DWORD>(dib, offsetof(BITMAPINFOHEADER, biClrUsed));
    }
    layout.topDown = height < 0;
    // Negated in 64 bits: even the lowest LONG, -2147483648, turns positive, and the side limit
    // then refuses it.
    if (layout.topDown) height = -height;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels)
        return std::nullopt;
    if (!KnownFormat(bits, compression) || used > kMaxColours) return std::nullopt;
    const bool compressed = compression != BI_RGB;
    // Compressed rows are always stored bottom-up, and only their stored size tells their end.
    if (compressed && (layout.topDown || imageSize == 0)) return std::nullopt;

    // A stored count wins, even at 24 bits, where the table still takes up room before the pixels.
    // Without one, 8 bits give 256 entries and 24 bits none.
    const std::uint64_t colours = used != 0 ? used : bits <= 8 ? std::uint64_t{1} << bits : 0;
    layout.tableBytes = colours * (layout.core ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD));
    // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so 16 bytes.
    layout.rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    layout.rows = static_cast<std::uint64_t>(height);
    layout.pixelBytes = compressed ? imageSize : layout.rowBytes * layout.rows;
    const std::uint64_t tableEnd = layout.headerSize + layout.tableBytes;
    layout.pixelsAt = tableEnd;
    // offBits counts from the start of the file, 14 bytes before dib; the first test keeps the
    // subtraction from wrapping. With a 40-byte header and 256 colours, 1078 gives 1064, just
    // where the table ends, while 1100 gives 1086 and skips a gap of 22. An offset inside the
    // table or beyond the data is ignored, and the pixels are taken to follow the table.
    if (offBits >= kFileHeaderSize && offBits - kFileHeaderSize > tableEnd &&
        offBits - kFileHeaderSize < size)
        layout.pixelsAt = offBits - kFileHeaderSize;
    // pixelsAt is never before the table's end, so this one test bounds the table as well.
    if (layout.pixelsAt + layout.pixelBytes > size) return std::nullopt;
    return layout;
}

bool AsItStands(const Layout& layout) {
    return (layout.core || layout.headerSize == kInfoSize) && !layout.topDown &&
           layout.pixelsAt == layout.headerSize + layout.tableBytes;
}

// The packed DIB with its header cut to 12 or 40 bytes, the table and the rows bottom-up.
HANDLE Rearranged(const BYTE* dib, const Layout& layout) {
    const DWORD headerSize = layout.core ? kCoreSize : kInfoSize;
    const std::uint64_t pixelsAt = headerSize + layout.tableBytes;
    const HANDLE result =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, pixelsAt + layout.pixelBytes + kSpare);
    if (result == 0) return 0;
    auto* out = static_cast<BYTE*>(GlobalLock(result));
    // The first 40 bytes of a longer info header are laid out like the short one, so cutting it
    // needs only a new biSize.
    std::memcpy(out, dib, headerSize);
    if (!layout.core) {
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(out);
        header->biSize = kInfoSize;
        header->biHeight = static_cast<LONG>(layout.rows);
    }
    // Read from behind the header's stored length, written behind the shortened one.
    std::memcpy(out + headerSize, dib + layout.headerSize, layout.tableBytes);
    if (layout.topDown) {
        // Turns the rows over: of three, row 0 goes to place 2. Measure refuses compressed
        // top-down data, so rowBytes holds for each row here.
        for (std::uint64_t row = 0; row < layout.rows; ++row)
            std::memcpy(out + pixelsAt + (layout.rows - 1 - row) * layout.rowBytes,
                        dib + layout.pixelsAt + row * layout.rowBytes, layout.rowBytes);
    } else {
        std::memcpy(out + pixelsAt, dib + layout.pixelsAt, layout.pixelBytes);
    }
    GlobalUnlock(result);
    return result;
}

} // namespace

HANDLE CheckedDIB(HANDLE raw, DWORD size, DWORD offBits) {
    const auto* dib = static_cast<const BYTE*>(GlobalLock(raw));
    if (dib == nullptr) return 0;
    const std::optional<Layout> layout = Measure(dib, size, offBits);
    HANDLE result = 0;
    if (layout && AsItStands(*layout))
        result = raw;
    else if (layout)
        result = Rearranged(dib, *layout);
    // Rearranged has finished reading by now, and a block has to be unlocked before GlobalFree can
    // release it.
    GlobalUnlock(raw);
    if (result != raw) GlobalFree(raw);
    return result;
}
