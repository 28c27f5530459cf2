/*
 * Converts device-independent bitmaps to RGB32 image rows and back. ReadLayout comes first: it
 * checks a header and fills the DibLayout that the other functions rely on without checking again.
 * For decoding, TableColours makes the lookup table and DecodeRows expands plain rows itself or
 * passes a compressed stream to DecodeRle. EncodeRows goes the other way, asking a Matcher for
 * table indices at 8 bits and below. DIB scan lines count from the bottom and image rows from the
 * top, so both directions flip the row number.
 */
#include "platform/gdi/dib.h"
#include <algorithm>
#include <array>
#include <cstring>

namespace platform::gdi {

namespace {

// Copies the bytes out, so `p` needs no particular alignment; T must be trivially copyable.
template <class T> T Read(const void* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The sides are tested before the product, which long long then holds without overflow. Zero and
// negative sizes fail, so a DIB with a negative (top-down) height is refused.
bool DrawableSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= kMaxBitmapPixels;
}

// In an image 10 rows high, scan 0 is row 9 and scan 9 is row 0.
Rgb* Row(QImage* image, int scan) {
    return reinterpret_cast<Rgb*>(image->scanLine(image->height() - 1 - scan));
}

// RLE8 and RLE4: runs and absolute runs of table indices, with end-of-line,
// end-of-bitmap and delta escapes. Writers let runs reach into a row's padding
// or past it and end the stream after the last row without its end-of-bitmap
// escape; their readers drop what lies outside the picture and take the rest.
// Every read stays inside the stream and every pixel inside the bitmap.
void DecodeRle(const DibLayout& layout, const BYTE* in, std::size_t length,
               const std::vector<Rgb>& lut, QImage* image) {
    const bool four = layout.compression == BI_RLE4;
    const int width = layout.width, height = layout.height;
    // Deltas, early line ends and a short stream leave pixels unwritten; filling first makes those
    // show index 0.
    image->fill(lut[0]);
    std::size_t at = 0;
    int x = 0, y = 0; // y counts scan lines from the bottom
    // A run stops at the right edge and the rest of its count is dropped, not wrapped to the next
    // line. It relies on the loop below for y < height.
    auto run = [&](unsigned count, auto index) {
        for (unsigned i = 0; i < count && x < width; ++i)
            Row(image, y)[x++] = lut[index(i) & 0xFF];
    };
    while (at + 2 <= length && y < height) {
        const unsigned count = in[at], value = in[at + 1];
        at += 2;
        if (count > 0) {
            // In RLE4 a run alternates the two nibbles, high one first: count 5 with value 0x12
            // gives 1, 2, 1, 2, 1.
            run(count,
                [&](unsigned i) { return four ? ((i & 1) ? value & 0xF : value >> 4) : value; });
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of bitmap
            return;
        case 2: // delta
            if (at + 2 > length) return;
            // Clamping lets a delta land on the edge at most: x at the width makes later runs on
            // that line draw nothing, and y at the height ends the loop.
            x = std::min(x + in[at], width);
            y = std::min(y + in[at + 1], height);
            at += 2;
            break;
        default: { // absolute run, padded to a 16-bit boundary
            // RLE4 packs two pixels to a byte, so 5 pixels take 3 bytes. `at` is at most `length`
            // here, so the subtraction cannot wrap.
            const std::size_t bytes =
                std::min<std::size_t>(four ? (value + 1) / 2 : value, length - at);
            // A cut-off stream shows only the pixels it still holds: 5 RLE4 pixels with 2 bytes
            // left give 4.
            const auto shown =
                static_cast<unsigned>(four ? std::min<std::size_t>(value, 2 * bytes) : bytes);
            run(shown, [&](unsigned i) {
                const unsigned byte = in[at + (four ? i / 2 : i)];
                return four ? ((i & 1) ? byte & 0xF : byte >> 4) : byte;
            });
            // An odd byte count is followed by one byte of padding. At the end of the stream this
            // can put `at` one past `length`, which the loop test catches before another read.
            at += bytes + (bytes & 1);
            break;
        }
        }
    }
}

} // namespace

bool ReadLayout(const void* header, std::size_t available, DibLayout* layout) {
    if (!header || available < sizeof(DWORD)) return false;
    DibLayout l;
    // The size field alone tells the two header kinds apart, so it is read before more bytes are
    // required.
    const DWORD size = Read<DWORD>(header);
    DWORD clrUsed = 0;
    if (size == sizeof(BITMAPINFOHEADER)) {
        if (available < sizeof(BITMAPINFOHEADER)) return false;
        const auto h = Read<BITMAPINFOHEADER>(header);
        if (!DrawableSize(h.biWidth, h.biHeight) || h.biPlanes != 1) return false;
        l.width = h.biWidth;
        l.height = h.biHeight;
        l.bits = h.biBitCount;
        l.compression = h.biCompression;
        l.sizeImage = h.biSizeImage;
        clrUsed = h.biClrUsed;
        const bool known = l.bits == 1 || l.bits == 4 || l.bits == 8 || l.bits == 16 ||
                           l.bits == 24 || l.bits == 32;
        // Each RLE form is accepted only at its own depth and other codings are refused, so 16-bit
        // pixels can be read as 5-5-5 without masks.
        const bool coded = l.compression == BI_RGB || (l.compression == BI_RLE8 && l.bits == 8) ||
                           (l.compression == BI_RLE4 && l.bits == 4);
        if (!known || !coded) return false;
    } else if (size == sizeof(BITMAPCOREHEADER)) {
        if (available < sizeof(BITMAPCOREHEADER)) return false;
        const auto h = Read<BITMAPCOREHEADER>(header);
        if (!DrawableSize(h.bcWidth, h.bcHeight) || h.bcPlanes != 1) return false;
        l.core = true;
        l.width = h.bcWidth;
        l.height = h.bcHeight;
        l.bits = h.bcBitCount;
        // A core header has no compression field; the layout's default of BI_RGB stands.
        if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 24) return false;
    } else {
        return false;
    }
    l.headerSize = size;
    if (l.bits <= 8) {
        const unsigned most = 1u << l.bits;
        // A count of 0 means the full table, and larger counts are capped: 300 at 8 bits becomes
        // 256. This keeps TableColours inside its 256 entries.
        l.colours = clrUsed ? std::min<DWORD>(clrUsed, most) : most;
    }
    l.rowBytes = DibRowBytes(std::size_t(l.width), std::size_t(l.bits));
    // SIZE_MAX stands for an unknown extent and skips the check. Only header and table are
    // measured here; DecodeRows checks the pixels. `*layout` is written only on success.
    if (available != SIZE_MAX && available < l.headerSize + l.TableBytes()) return false;
    *layout = l;
    return true;
}

std::vector<Rgb> TableColours(const DibLayout& layout, const void* header) {
    // The full 256 entries let any byte index the table without a range check, even when the DIB's
    // own table is shorter.
    std::vector<Rgb> lut(256, kBlack);
    const auto* table = static_cast<const BYTE*>(header) + layout.headerSize;
    const std::size_t step = layout.core ? 3 : 4;
    for (unsigned i = 0; i < layout.colours; ++i) {
        const BYTE* entry = table + i * step;
        // Entries are stored blue, green, red; the info header's fourth byte is skipped.
        lut[i] = MakeRgb(entry[2], entry[1], entry[0]);
    }
    return lut;
}

bool DecodeRows(const DibLayout& layout, const void* bits, std::size_t available,
                const std::vector<Rgb>& lut, int first, int count, QImage* image) {
    const auto* in = static_cast<const BYTE*>(bits);
    if (!in || first < 0 || count < 0 || first + count > layout.height) return false;
    if (layout.compression != BI_RGB) {
        // A compressed stream can't be entered in the middle. `count` does not limit it either:
        // DecodeRle fills and draws the whole image.
        if (first != 0) return false;
        // a stream said to run past its block is no stream
        if (layout.sizeImage > available) return false;
        const std::size_t length = layout.sizeImage ? layout.sizeImage : available;
        if (length == SIZE_MAX) return false; // nothing bounds the stream
        DecodeRle(layout, in, length, lut, image);
        return true;
    }
    // Dividing avoids overflow in rows times bytes: 100 bytes at 32 per row hold 3 rows, so a
    // count of 4 fails before any pixel is written.
    if (available != SIZE_MAX && available / layout.rowBytes < static_cast<std::size_t>(count))
        return false;
    const int width = layout.width;
    std::vector<std::array<Rgb, 8>> eights;
    if (layout.bits == 1) {
        // Holds the eight finished pixels for each byte value, leftmost from the top bit: 0x80 is
        // lut[1] followed by seven of lut[0].
        eights.resize(256);
        for (unsigned byte = 0; byte < 256; ++byte)
            for (int bit = 0; bit < 8; ++bit)
                eights[byte][bit] = lut[(byte >> (7 - bit)) & 1];
    }
    for (int k = 0; k < count; ++k, in += layout.rowBytes) {
        Rgb* out = Row(image, first + k);
        switch (layout.bits) {
        case 1: {
            // whole bytes eight pixels at a time, in one copy of fixed size
            int x = 0;
            for (; x + 8 <= width; x += 8)
                __builtin_memcpy(out + x, eights[in[x >> 3]].data(), sizeof eights[0]);
            // The last width % 8 pixels go singly, so nothing is written past the row: a width of
            // 20 takes two copies and 4 pixels.
            for (; x < width; ++x)
                out[x] = lut[(in[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        }
        case 4:
            for (int x = 0; x < width; ++x)
                out[x] = lut[(x & 1) ? in[x >> 1] & 0xF : in[x >> 1] >> 4];
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = lut[in[x]];
            break;
        case 16:
            for (int x = 0; x < width; ++x) {
                // Little-endian 5-5-5, with the top bit ignored.
                const unsigned v = in[2 * x] | (in[2 * x + 1] << 8);
                const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                // Repeating the top three bits at the bottom spreads 0 to 31 over 0 to 255: 31
                // becomes 248 | 7 = 255, where a shift alone stops at 248.
                out[x] = MakeRgb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
            }
            break;
        case 24:
            for (int x = 0; x < width; ++x)
                out[x] = MakeRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
            break;
        // Only 32 bits reach this case, as ReadLayout admits no other depth; the fourth byte is
        // ignored.
        default:
            for (int x = 0; x < width; ++x)
                out[x] = MakeRgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
            break;
        }
    }
    return true;
}

void EncodeRows(const DibLayout& layout, const QImage& image, Matcher* matcher, int first,
                int count, void* bits) {
    auto* out = static_cast<BYTE*>(bits);
    const int width = std::min(layout.width, image.width());
    // every byte is stored once: clearing a row first makes the stores that
    // follow miss the cache here
    const std::size_t used = (static_cast<std::size_t>(width) * layout.bits + 7) / 8;
    // runs of one colour are common; the last answer stays in a register
    Rgb last = 0; // never a pixel: those are opaque
    unsigned lastIndex = 0;
    auto index = [&](Rgb colour) {
        if (colour != last) {
            last = colour;
            lastIndex = matcher->Index(colour);
        }
        return lastIndex;
    };
    for (int k = 0; k < count; ++k, out += layout.rowBytes) {
        const int y = layout.height - 1 - (first + k);
        // The image's top row pairs with the DIB's top scan line. With a layout 10 high and an
        // image 6 high, scans 0 to 3 fall below the image and come out as zeros.
        if (y < 0 || y >= image.height()) {
            std::memset(out, 0, layout.rowBytes);
            continue;
        }
        const auto* in = reinterpret_cast<const Rgb*>(image.constScanLine(y));
        switch (layout.bits) {
        case 1:
        case 4: {
            const int perByte = 8 / layout.bits;
            for (int x = 0; x < width; x += perByte) {
                unsigned byte = 0;
                for (int i = 0; i < perByte; ++i) {
                    const unsigned entry = x + i < width ? index(in[x + i]) : 0;
                    // The leftmost pixel ends up in the highest bits: 4-bit entries 0xA and 0x3
                    // make 0xA3. Places past the width are filled with 0.
                    byte = (byte << layout.bits) | (entry & ((1u << layout.bits) - 1));
                }
                out[x / perByte] = static_cast<BYTE>(byte);
            }
            break;
        }
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<BYTE>(index(in[x]));
            break;
        case 16:
            for (int x = 0; x < width; ++x) {
                const unsigned v =
                    ((Red(in[x]) >> 3) << 10) | ((Green(in[x]) >> 3) << 5) | (Blue(in[x]) >> 3);
                out[2 * x] = static_cast<BYTE>(v);
                out[2 * x + 1] = static_cast<BYTE>(v >> 8);
            }
            break;
        case 24: {
            int x = 0;
            // Four pixels fill exactly twelve bytes, so the group never writes beyond its own
            // pixels; a width of 10 takes two groups and two single pixels.
            for (; x + 4 <= width; x += 4)
                PutFour24(out + 3 * x, in[x], in[x + 1], in[x + 2], in[x + 3]);
            for (; x < width; ++x) {
                out[3 * x] = static_cast<BYTE>(Blue(in[x]));
                out[3 * x + 1] = static_cast<BYTE>(Green(in[x]));
                out[3 * x + 2] = static_cast<BYTE>(Red(in[x]));
            }
            break;
        }
        default:
            for (int x = 0; x < width; ++x) {
                // Clears the alpha byte, so the fourth byte of each stored pixel is 0.
                const std::uint32_t word = in[x] & 0xFFFFFF;
                __builtin_memcpy(out + 4 * x, &word, 4);
            }
            break;
        }
        for (std::size_t pad = used; pad < layout.rowBytes; ++pad)
            out[pad] = 0;
    }
}

} // namespace platform::gdi
