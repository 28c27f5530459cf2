// The DIB calls: every header is checked, and every read and write kept inside
// the block it points into, before a pixel moves.
#include "platform/gdi/bitmaps.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/block_extent.h"
#include "platform/gdi/indexed_dib.h"
#include "platform/gdi/mono_dib.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/rop.h"
#include <algorithm>
#include <cstring>

using namespace platform::gdi;

namespace {

// A DIB's table as a context shows it on a target, 256 entries.
std::vector<Rgb> ShownTable(const DC& dc, bool mono, const DibLayout& layout, const void* info) {
    // The table is adapted once, so pixels of 8 bits and below need only a lookup. Deeper DIBs
    // have no table, and their callers run ShowThrough over the decoded pixels instead.
    std::vector<Rgb> lut = TableColours(layout, info);
    ShowThrough(dc, mono, &lut);
    return lut;
}

// Decodes a whole DIB into `image` (made at its size) as `dc` shows it on a
// target of that kind: a 1-bit DIB for a monochrome target as bits.
bool DecodeShown(const DC& dc, bool mono, const DibLayout& layout, const void* info,
                 const void* bits, QImage* image) {
    if (mono && layout.bits == 1) {
        *image = MakeImage(layout.width, layout.height, true);
        // The null test comes first, so a failed allocation is never written to.
        return !image->isNull() &&
               PutMonoScans(layout, bits, BytesFrom(bits), ShownTable(dc, mono, layout, info), 0,
                            layout.height, layout.height - 1, image);
    }
    *image = QImage(layout.width, layout.height, QImage::Format_RGB32);
    if (image->isNull()) return false;
    if (!DecodeRows(layout, bits, BytesFrom(bits), ShownTable(dc, mono, layout, info), 0,
                    layout.height, image))
        return false;
    // Up to 8 bits the colours already came through the shown table.
    if (layout.bits > 8) ShowThrough(dc, mono, image, 0, layout.height);
    return true;
}

// A block of unknown extent is accepted, since there is nothing to measure against.
bool Fits(std::size_t needed, const void* p) {
    const std::size_t available = BytesFrom(p);
    return available == kUnknownExtent || needed <= available;
}

// `table` must have at least layout.colours entries, so GetDIBits shortens its table only after
// this call.
void WriteTable(const DibLayout& layout, const std::vector<Rgb>& table, BITMAPINFO* info) {
    auto* out = reinterpret_cast<BYTE*>(info) + layout.headerSize;
    const std::size_t step = layout.core ? 3 : 4;
    for (unsigned i = 0; i < layout.colours; ++i, out += step) {
        out[0] = static_cast<BYTE>(Blue(table[i]));
        out[1] = static_cast<BYTE>(Green(table[i]));
        out[2] = static_cast<BYTE>(Red(table[i]));
        if (!layout.core) out[3] = 0;
    }
}

} // namespace

int GetDIBits(HDC handle, HBITMAP bitmapHandle, UINT startScan, UINT scanLines, void* bits,
              BITMAPINFO* info, UINT usage) {
    // Serves three requests: a zero bit count asks for the bitmap's format, null `bits` asks for
    // the header and table, and otherwise scan lines are written. The first two return a height,
    // the last the number of lines stored.
    const DC* dc = FindDC(handle);
    const Bitmap* bitmap = Get<Bitmap>(bitmapHandle);
    if (!dc || !bitmap || !info || usage != DIB_RGB_COLORS) return 0;
    const std::size_t available = BytesFrom(info);
    // Enough bytes for biSize must be there before the field is read below; the rest of the header
    // is measured once its kind is known.
    if (available != kUnknownExtent && available < sizeof(DWORD)) return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    const bool core = header.biSize == sizeof(BITMAPCOREHEADER);
    if (!core && header.biSize != sizeof(BITMAPINFOHEADER)) return 0;
    if (!core) {
        if (available != kUnknownExtent && available < sizeof(BITMAPINFOHEADER)) return 0;
        if (header.biBitCount == 0) {
            // only the bitmap's own format is asked for
            if (bits) return 0;
            header.biWidth = bitmap->image.width();
            header.biHeight = bitmap->image.height();
            header.biPlanes = 1;
            header.biBitCount = static_cast<WORD>(bitmap->bitsPixel);
            header.biSizeImage = 0;
            return bitmap->image.height();
        }
        // If either side is 0 both are replaced, so the caller's other value is not kept.
        if (header.biWidth == 0 || header.biHeight == 0) {
            header.biWidth = bitmap->image.width();
            header.biHeight = bitmap->image.height();
        }
        // Pixels are written uncompressed only, so a request for RLE fails.
        if (header.biCompression != BI_RGB) return 0;
    }
    DibLayout layout;
    if (!ReadLayout(info, available, &layout)) return 0;
    // Set even when `bits` is null, so a caller can size its buffer from the first call.
    if (!core) header.biSizeImage = static_cast<DWORD>(layout.rowBytes * layout.height);

    std::vector<Rgb> table;
    unsigned used = 0;
    if (layout.bits <= 8) {
        table = PaletteTable(*Get<Palette>(dc->palette), layout.bits, &used);
        WriteTable(layout, table, info);
        // Matching is limited to entries that are both in use and written to the caller's table,
        // so no pixel gets an index the table lacks.
        table.resize(std::min(used, layout.colours));
    }
    if (!bits) return layout.height;

    // Comparing unsigned means the conversion to int below only sees values under the height.
    if (startScan >= static_cast<UINT>(layout.height)) return 0;
    const int first = startScan;
    // With a height of 100 and a start at 90, asking for 20 lines gives 10.
    const int count = std::min<int>(scanLines, layout.height - first);
    if (!Fits(layout.rowBytes * count, bits)) return 0;
    // Above 8 bits the table is empty; a single black entry keeps the matcher from searching
    // nothing.
    Matcher matcher(table.empty() ? std::vector<Rgb>{kBlack} : table);
    // The bitmap's storage picks the route. Monochrome to 1 bit needs just the two indices nearest
    // black and white, indexed images have their own reader, and the rest is encoded from RGB32.
    if (bitmap->Mono() && layout.bits == 1)
        GetMonoScans(layout, bitmap->image, matcher.Index(kBlack), matcher.Index(kWhite), first,
                     count, bits);
    else if (IsIndexed(bitmap->image))
        GetIndexedScans(layout, bitmap->image, &matcher, first, count, bits);
    else
        EncodeRows(layout, ToRgb32(bitmap->image), &matcher, first, count, bits);
    return count;
}

int SetDIBits(HDC handle, HBITMAP bitmapHandle, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
    const DC* dc = FindDC(handle);
    Bitmap* bitmap = Get<Bitmap>(bitmapHandle);
    if (!dc || !bitmap || !info || !bits || usage != DIB_RGB_COLORS) return 0;
    DibLayout layout;
    if (!ReadLayout(info, BytesFrom(info), &layout)) return 0;
    if (startScan >= static_cast<UINT>(layout.height)) return 0;
    const int first = startScan;
    const int count = std::min<int>(scanLines, layout.height - first);
    const std::vector<Rgb> lut = ShownTable(*dc, bitmap->Mono(), layout, info);
    // Bits go straight into the monochrome image, with no RGB32 copy between.
    if (bitmap->Mono() && layout.bits == 1)
        return PutMonoScans(layout, bits, BytesFrom(bits), lut, first, count, layout.height - 1,
                            &bitmap->image)
                   ? count
                   : 0;

    // If PutIndexedScans returns false, control falls through to the general route below.
    if (IsIndexed(bitmap->image) && layout.bits == 8 && layout.compression == BI_RGB &&
        PutIndexedScans(layout, bits, BytesFrom(bits), lut, first, count, &bitmap->image))
        return count;

    // Decoding in place needs equal sizes, because DecodeRows flips rows by the target's height.
    // RLE is kept out because DecodeRle fills the whole image, which would overwrite rows outside
    // the requested scans.
    const bool direct = bitmap->image.depth() == 32 && layout.compression == BI_RGB &&
                        layout.width == bitmap->image.width() &&
                        layout.height == bitmap->image.height();
    QImage decoded;
    QImage* target = &bitmap->image;
    if (!direct) {
        decoded = QImage(layout.width, layout.height, QImage::Format_RGB32);
        if (decoded.isNull()) return 0;
        target = &decoded;
    }
    if (!DecodeRows(layout, bits, BytesFrom(bits), lut, first, count, target)) return 0;
    // the scan lines set, as rows of the bitmap: scan s lies on row height - 1 - s
    const int top = layout.height - (first + count), bottom = layout.height - first;
    // Limited to the rows just set: with a direct target the others are the bitmap's existing
    // pixels and must not be converted.
    if (layout.bits > 8) ShowThrough(*dc, bitmap->Mono(), target, top, bottom);
    if (!direct) {
        // With a DIB 10 high, first 2 and count 3, rows 5 to 7 were set; a bitmap 6 high takes
        // only row 5. If `top` lies below the bitmap, `rows` is zero or negative and nothing is
        // copied.
        const int rows = std::min(bottom, bitmap->image.height()) - top;
        const int width = std::min(layout.width, bitmap->image.width());
        for (int y = top; y < top + rows; ++y)
            CopyRow(decoded, y, bitmap->image, y, width);
    }
    // Counts the lines decoded, including those that fell outside the bitmap.
    return count;
}

HBITMAP CreateDIBitmap(HDC handle, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    const DC* dc = FindDC(handle);
    DibLayout size;
    // `header` gives the new bitmap's size, while `info` describes the pixels; the two may differ.
    if (!dc || !ReadLayout(header, BytesFrom(header), &size)) return 0;
    DibLayout layout;
    QImage decoded;
    const bool mono = dc->Mono();
    if (init & CBM_INIT) {
        if (!info || !bits || usage != DIB_RGB_COLORS) return 0;
        if (!ReadLayout(info, BytesFrom(info), &layout)) return 0;
        // Decoding comes before the bitmap is made, so a failure here leaves no handle to free.
        if (!DecodeShown(*dc, mono, layout, info, bits, &decoded)) return 0;
    }
    const HBITMAP made = CompatibleBitmap(*dc, size.width, size.height);
    Bitmap* bitmap = Get<Bitmap>(made);
    if (!bitmap) return 0;
    // Without CBM_INIT `decoded` stays null and the bitmap is returned as made.
    if (!decoded.isNull()) {
        QImage& image = bitmap->image;
        // With equal size and format the image is replaced whole, which QImage's implicit sharing
        // does without copying rows.
        if (decoded.size() == image.size() && decoded.format() == image.format()) {
            image = decoded;
        } else {
            const int width = std::min(decoded.width(), image.width());
            // the DIB's bottom row lies on the bitmap's bottom row
            for (int s = 0; s < std::min(decoded.height(), image.height()); ++s)
                CopyRow(decoded, decoded.height() - 1 - s, image, image.height() - 1 - s, width);
        }
    }
    return made;
}

int StretchDIBits(HDC handle, int x, int y, int width, int height, int sx, int sy, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop) {
    DC* dc = FindDC(handle);
    DibLayout layout;
    if (!dc || !info || usage != DIB_RGB_COLORS || !ReadLayout(info, BytesFrom(info), &layout))
        return 0;
    const Placed to = Place(*dc, x, y, width, height);
    // An operation that ignores the source needs no pixels, so `bits` may be null here. The header
    // is still checked, and its height is the result.
    if (!RopUsesSource(RopIndex(rop))) return Blt(*dc, to.rect, nullptr, rop) ? layout.height : 0;
    QImage decoded;
    if (!bits || !DecodeShown(*dc, dc->Mono(), layout, info, bits, &decoded)) return 0;
    // source rows count up from the DIB's bottom row: flip them to the image's
    Placed from = Place(sx, sy, sourceWidth, sourceHeight);
    // bottom() is the last row inside the rectangle, hence the -1. In a DIB 100 high, source rows
    // 10 to 29 from the bottom become image rows 70 to 89.
    from.rect.moveTop(layout.height - 1 - from.rect.bottom());
    BltSource source;
    source.image = &decoded;
    // Flips on both sides cancel, so an axis is mirrored only when exactly one rectangle is
    // reversed.
    if (!StretchTransfer(*dc, to.rect, source, from.rect, to.flipX != from.flipX,
                         to.flipY != from.flipY, rop))
        return 0;
    // The result is the source height asked for, without its sign, not the number of rows drawn.
    return std::abs(sourceHeight);
}
