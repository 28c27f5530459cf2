#include "rds/bmp_picture.h"
#include "images/reader/dib_file.h"
#include "platform/gdi/gdi.h"
#include "rds/colour_greys.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// A colour as 0xRRGGBB.
using Colour = DWORD;

constexpr Colour MakeColour(unsigned red, unsigned green, unsigned blue) {
    return red << 16 | green << 8 | blue;
}

void PutRgb(Colour colour, BYTE* rgb) {
    rgb[0] = BYTE(colour >> 16);
    rgb[1] = BYTE(colour >> 8);
    rgb[2] = BYTE(colour);
}

// The packed DIB the reader made: a 12- or 40-byte header, the colour table, and bottom-up
// rows of 1, 4, 8 or 24 bits, plain or RLE.
struct Dib {
    bool core = false;
    int width = 0, height = 0, bits = 0;
    DWORD compression = BI_RGB;
    std::size_t entries = 0; // in the table, and so in the palette made of it
    std::size_t indexed = 0; // of them, those a pixel's index reaches: at most 2^bits
    const BYTE* table = nullptr;
    const BYTE* pixels = nullptr; // the rows, or the RLE stream
    std::size_t pixelBytes = 0;
};

template <class T> T Field(const BYTE* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Where the parts of the block lie. False for a block that holds no picture: the one a file
// of nothing but its file header gives, one past the bounds of the program's bitmaps, or one
// whose parts would lie past its end.
bool Measure(const BYTE* block, std::size_t size, Dib* dib) {
    if (size < sizeof(DWORD)) return false;
    const DWORD headerSize = Field<DWORD>(block);
    DWORD used = 0, imageSize = 0;
    if (headerSize == sizeof(BITMAPINFOHEADER) && size >= headerSize) {
        const auto header = Field<BITMAPINFOHEADER>(block);
        dib->width = header.biWidth;
        dib->height = header.biHeight;
        dib->bits = header.biBitCount;
        dib->compression = header.biCompression;
        imageSize = header.biSizeImage;
        used = header.biClrUsed;
    } else if (headerSize == sizeof(BITMAPCOREHEADER) && size >= headerSize) {
        const auto header = Field<BITMAPCOREHEADER>(block);
        dib->core = true;
        dib->width = header.bcWidth;
        dib->height = header.bcHeight;
        dib->bits = header.bcBitCount;
    } else {
        return false;
    }
    const bool known = dib->bits == 1 || dib->bits == 4 || dib->bits == 8 || dib->bits == 24;
    if (!known || dib->width < 1 || dib->height < 1 || dib->width > kMaxBitmapSide ||
        dib->height > kMaxBitmapSide ||
        static_cast<long long>(dib->width) * dib->height > kMaxBitmapPixels)
        return false;
    const std::size_t most = dib->bits <= 8 ? std::size_t{1} << dib->bits : 0;
    dib->entries = used != 0 ? used : most;
    dib->indexed = std::min(dib->entries, most);
    dib->table = block + headerSize;
    const std::size_t pixelsAt = headerSize + dib->entries * (dib->core ? 3 : 4);
    dib->pixels = block + pixelsAt;
    dib->pixelBytes = dib->compression == BI_RGB
                          ? DibRowBytes(std::size_t(dib->width), std::size_t(dib->bits)) *
                                std::size_t(dib->height)
                          : imageSize;
    return pixelsAt + dib->pixelBytes <= size;
}

Colour TableColour(const Dib& dib, std::size_t i) {
    const BYTE* entry = dib.table + i * (dib.core ? 3 : 4);
    return MakeColour(entry[2], entry[1], entry[0]);
}

// The palette made of the DIB's table, through which the canvas shows every colour: as its
// nearest entry, the first of equals. The grey palette takes an info header's entries as the
// mean of their three bytes and a core header's as they are. A DIB without a table shows its
// colours as they are.
class Palette {
  public:
    Palette(const Dib& dib, bool greys) {
        for (std::size_t i = 0; i < dib.entries; ++i) {
            const Colour colour = TableColour(dib, i);
            const unsigned mean = ((colour >> 16) + (colour >> 8 & 0xFF) + (colour & 0xFF)) / 3;
            entries_.push_back(greys && !dib.core ? MakeColour(mean, mean, mean) : colour);
        }
    }

    Colour Shown(Colour colour) {
        if (entries_.empty()) return colour;
        // Answers already found: a picture holds few colours, or long runs of each.
        Slot& slot = slots_[(colour * 2654435761u) >> 20];
        if (slot.colour == colour) return slot.shown;
        Colour best = entries_.front();
        int bestDistance = std::numeric_limits<int>::max();
        for (const Colour entry : entries_) {
            const int red = int(entry >> 16) - int(colour >> 16);
            const int green = int(entry >> 8 & 0xFF) - int(colour >> 8 & 0xFF);
            const int blue = int(entry & 0xFF) - int(colour & 0xFF);
            const int distance = red * red + green * green + blue * blue;
            if (distance < bestDistance) {
                best = entry;
                bestDistance = distance;
            }
        }
        slot = {colour, best};
        return best;
    }

  private:
    struct Slot {
        Colour colour = ~Colour{0}; // never a colour: those have 24 bits
        Colour shown = 0;
    };
    std::vector<Colour> entries_;
    std::vector<Slot> slots_ = std::vector<Slot>(4096);
};

// What each index of a 1-, 4- or 8-bit pixel shows: its table entry through the palette, or
// black through it for an index past the table.
std::array<Colour, 256> IndexColours(const Dib& dib, Palette& palette) {
    std::array<Colour, 256> shown{};
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = palette.Shown(i < dib.indexed ? TableColour(dib, i) : 0);
    return shown;
}

void RowIndices(const Dib& dib, int scan, BYTE* indices) {
    const BYTE* in =
        dib.pixels + std::size_t(scan) * DibRowBytes(std::size_t(dib.width), std::size_t(dib.bits));
    for (int x = 0; x < dib.width; ++x)
        indices[x] = dib.bits == 8   ? in[x]
                     : dib.bits == 4 ? (x & 1 ? in[x >> 1] & 0xF : in[x >> 1] >> 4)
                                     : (in[x >> 3] >> (7 - (x & 7))) & 1;
}

// The indices an RLE8 or RLE4 stream gives, scan lines from the bottom: runs and absolute runs,
// with end-of-line, end-of-bitmap and delta escapes. What the stream says of pixels past a row
// or the picture is dropped, and what it leaves unsaid stays at index 0, as the drawing layer
// decodes it.
std::vector<BYTE> RleIndices(const Dib& dib) {
    const bool four = dib.compression == BI_RLE4;
    const int width = dib.width, height = dib.height;
    const BYTE* in = dib.pixels;
    const std::size_t length = dib.pixelBytes;
    std::vector<BYTE> indices(std::size_t(width) * std::size_t(height), 0);
    int x = 0, y = 0;
    const auto run = [&](unsigned count, auto index) {
        for (unsigned i = 0; i < count && x < width; ++i)
            indices[std::size_t(y) * std::size_t(width) + std::size_t(x++)] = BYTE(index(i));
    };
    const auto nibble = [four](unsigned byte, unsigned i) {
        return four ? (i & 1 ? byte & 0xF : byte >> 4) : byte;
    };
    std::size_t at = 0;
    while (at + 2 <= length && y < height) {
        const unsigned count = in[at], value = in[at + 1];
        at += 2;
        if (count > 0) {
            run(count, [&](unsigned i) { return nibble(value, i); });
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            if (at + 2 > length) break;
            x = std::min(x + in[at], width);
            y = std::min(y + in[at + 1], height);
            at += 2;
        } else { // absolute run, padded to a 16-bit boundary
            const std::size_t bytes =
                std::min<std::size_t>(four ? (value + 1) / 2 : value, length - at);
            const auto shown = unsigned(four ? std::min<std::size_t>(value, 2 * bytes) : bytes);
            run(shown, [&](unsigned i) { return nibble(in[at + (four ? i / 2 : i)], i); });
            at += bytes + (bytes & 1);
        }
    }
    return indices;
}

// Holds the reader's block locked, and frees it however the reading ends.
class Held {
  public:
    explicit Held(HANDLE block)
        : block_(block), bytes_(block ? static_cast<const BYTE*>(GlobalLock(block)) : nullptr) {}
    ~Held() {
        if (!block_) return;
        GlobalUnlock(block_);
        GlobalFree(block_);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    const BYTE* bytes() const { return bytes_; }
    std::size_t size() const { return GlobalSize(block_); }

  private:
    HANDLE block_;
    const BYTE* bytes_;
};

// The .bmp at path into pixels of `kept` bytes, top-down: 1 grey or 3 colour.
bool Decode(const std::string& path, int kept, short* width, short* height,
            std::vector<BYTE>* pixels, std::string* error) {
    OFSTRUCT of;
    const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
    if (file == HFILE_ERROR) {
        *error = "cannot be opened";
        return false;
    }
    const Held block(ReadDIBFile(file));
    _lclose(file);
    Dib dib;
    if (!block.bytes() || !Measure(block.bytes(), block.size(), &dib)) {
        *error = kNotAPicture;
        return false;
    }
    Palette palette(dib, kept == 1);
    const std::array<Colour, 256> shown = IndexColours(dib, palette);
    const std::vector<BYTE> rle = dib.compression == BI_RGB ? std::vector<BYTE>() : RleIndices(dib);
    const auto across = std::size_t(dib.width);
    std::vector<BYTE> indices(across), rgb(3 * across);
    pixels->resize(across * std::size_t(dib.height) * std::size_t(kept));
    for (int scan = 0; scan < dib.height; ++scan) {
        BYTE* into = pixels->data() + std::size_t(dib.height - 1 - scan) * across * kept;
        BYTE* colours = kept == 3 ? into : rgb.data();
        if (dib.bits == 24) {
            const BYTE* in = dib.pixels + std::size_t(scan) * DibRowBytes(across, 24);
            for (std::size_t x = 0; x < across; ++x, in += 3)
                PutRgb(palette.Shown(MakeColour(in[2], in[1], in[0])), colours + 3 * x);
        } else {
            const BYTE* index = rle.empty() ? indices.data() : rle.data() + scan * across;
            if (rle.empty()) RowIndices(dib, scan, indices.data());
            for (std::size_t x = 0; x < across; ++x)
                PutRgb(shown[index[x]], colours + 3 * x);
        }
        if (kept == 1) GreysOfColours(rgb.data(), 3, dib.width, into);
    }
    *width = short(dib.width);
    *height = short(dib.height);
    return true;
}

} // namespace

bool ReadBmp(const std::string& path, DepthPicture* picture, std::string* error) {
    return Decode(path, 1, &picture->width, &picture->height, &picture->greys, error);
}

bool ReadBmpColours(const std::string& path, ColourPicture* picture, std::string* error) {
    return Decode(path, 3, &picture->width, &picture->height, &picture->rgb, error);
}
