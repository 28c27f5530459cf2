#include "images/reader/dibread.h"

#include "images/reader/dib_file.h"
#include "images/reader/dibcheck.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD kCoreSize = sizeof(BITMAPCOREHEADER), kInfoSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD kSpare = sizeof(BITMAPFILEHEADER);
constexpr DWORD kPiece = 32767;

// The bytes of the DIB in file order, of which the first `frontSize` are already read.
class Source {
  public:
    Source(HFILE file, const BYTE* front, DWORD frontSize)
        : file_(file), front_(front), frontSize_(frontSize) {}

    // Moves on to `offset`, reading what lies between.
    bool SkipTo(std::uint64_t offset) {
        BYTE scratch[kPiece];
        while (at_ < offset) {
            const auto piece = static_cast<DWORD>(std::min<std::uint64_t>(offset - at_, kPiece));
            if (!Read(scratch, piece)) return false;
        }
        return true;
    }

    bool Read(BYTE* out, DWORD count) {
        if (at_ < frontSize_) {
            const auto kept = static_cast<DWORD>(std::min<std::uint64_t>(frontSize_ - at_, count));
            std::memcpy(out, front_ + at_, kept);
            at_ += kept;
            out += kept;
            count -= kept;
        }
        at_ += count;
        return MyRead(file_, out, count);
    }

  private:
    HFILE file_;
    const BYTE* front_;
    DWORD frontSize_;
    std::uint64_t at_ = 0;
};

// A channel of a 16- or 32-bit pixel as 8 bits, as the common readers widen it: 5 and 6 bits
// by repeating their top bits, so that their largest value becomes 255; fewer bits moved to
// the top of the byte; more bits cut to their top 8.
BYTE Channel(DWORD pixel, DWORD mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::bit_width(mask >> shift);
    const DWORD value = (pixel & mask) >> shift;
    if (width >= 8) return static_cast<BYTE>(value >> (width - 8));
    const DWORD top = value << (8 - width);
    if (width != 5 && width != 6) return static_cast<BYTE>(top);
    return static_cast<BYTE>(top | value >> (2 * width - 8));
}

void Widen(const DIBLayout& layout, const BYTE* in, BYTE* out) {
    const unsigned step = layout.bits / 8;
    for (std::uint64_t x = 0; x < layout.width; ++x, in += step, out += 3) {
        DWORD pixel = 0;
        std::memcpy(&pixel, in, step);
        out[0] = Channel(pixel, layout.masks[2]);
        out[1] = Channel(pixel, layout.masks[1]);
        out[2] = Channel(pixel, layout.masks[0]);
    }
}

// The program's header: cut to 12 or 40 bytes, bottom-up, and 24 bits for a widened DIB.
void WriteHeader(const BYTE* front, const DIBLayout& layout, std::uint64_t rowBytes, BYTE* out) {
    std::memcpy(out, front, layout.core ? kCoreSize : kInfoSize);
    if (layout.core) return;
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(out);
    header->biSize = kInfoSize;
    header->biHeight = static_cast<LONG>(layout.rows);
    if (!layout.Widened()) return;
    header->biBitCount = 24;
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(rowBytes * layout.rows);
    header->biClrUsed = header->biClrImportant = 0;
}

// Reads the stored rows into the block's rows, bottom-up and widened as the program needs.
bool ReadRows(Source& source, const DIBLayout& layout, std::uint64_t rowBytes, BYTE* rows) {
    if (!layout.topDown && !layout.Widened())
        return source.Read(rows, static_cast<DWORD>(layout.pixelBytes));
    std::vector<BYTE> stored(layout.rowBytes);
    for (std::uint64_t row = 0; row < layout.rows; ++row) {
        BYTE* out = rows + (layout.topDown ? layout.rows - 1 - row : row) * rowBytes;
        BYTE* in = layout.Widened() ? stored.data() : out;
        if (!source.Read(in, static_cast<DWORD>(layout.rowBytes))) return false;
        if (layout.Widened()) Widen(layout, in, out);
    }
    return true;
}

} // namespace

HANDLE ReadPackedDIB(HFILE file, DWORD size, DWORD offBits) {
    BYTE front[kDIBFrontMax];
    const DWORD frontSize = std::min(size, kDIBFrontMax);
    if (!MyRead(file, front, frontSize)) return 0;
    const std::optional<DIBLayout> layout = MeasureDIB(front, frontSize, size, offBits);
    if (!layout) return 0;

    const DWORD headerSize = layout->core ? kCoreSize : kInfoSize;
    const std::uint64_t tableBytes = layout->Widened() ? 0 : layout->tableBytes;
    const std::uint64_t rowBytes =
        layout->Widened() ? DibRowBytes(layout->width, 24) : layout->rowBytes;
    const std::uint64_t pixelBytes =
        layout->Widened() ? rowBytes * layout->rows : layout->pixelBytes;
    const std::uint64_t pixelsAt = headerSize + tableBytes;
    const HANDLE dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                   static_cast<DWORD>(pixelsAt + pixelBytes + kSpare));
    if (dib == 0) return 0;
    auto* out = static_cast<BYTE*>(GlobalLock(dib));
    WriteHeader(front, *layout, rowBytes, out);
    std::memcpy(out + headerSize, front + layout->tableAt, tableBytes);
    Source source(file, front, frontSize);
    const bool read =
        source.SkipTo(layout->pixelsAt) && ReadRows(source, *layout, rowBytes, out + pixelsAt);
    GlobalUnlock(dib);
    if (read) return dib;
    GlobalFree(dib);
    return 0;
}
