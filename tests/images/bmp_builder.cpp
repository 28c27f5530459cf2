/*
 * Builds the inputs of the image tests as raw bytes and copies results back into strings that can
 * be compared whole. A .bmp file is put together from the inside out: info or core header, colour
 * table, gap and pixels first, then the 14-byte file header in front, because its size and offset
 * fields depend on what follows. Packed DIBs go straight into a global block, with rows measured
 * by the same function.
 */
#include "bmp_builder.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace test {
namespace {

// Appends the value as it lies in memory, so the type of the argument fixes how many bytes are
// written; hence the exact types, such as DWORD{0}, at the calls.
template <class T> void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

// Widens before multiplying, so a large width does not overflow 32 bits. Five pixels of 8 bits are
// 40 bits: (40 + 31) / 32 = 2 units of 4 bytes, so 8.
std::uint64_t RowBytes(LONG width, WORD bits) {
    return (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
}

std::string BmpFile(const BmpFields& fields) {
    const bool core = fields.headerSize == 12;
    const int entries =
        fields.tableEntries.value_or(fields.colorsUsed != 0 ? static_cast<int>(fields.colorsUsed)
                                     : fields.bits <= 8     ? 1 << fields.bits
                                                            : 0);
    std::string dib;
    Put(dib, fields.headerSize);
    if (core) {
        Put(dib, static_cast<WORD>(fields.width));
        Put(dib, static_cast<WORD>(fields.height));
        Put(dib, fields.planes);
        Put(dib, fields.bits);
    } else {
        Put(dib, fields.width);
        Put(dib, fields.height);
        Put(dib, fields.planes);
        Put(dib, fields.bits);
        Put(dib, fields.compression);
        Put(dib, fields.sizeImage);
        Put(dib, LONG{2835});
        Put(dib, LONG{2835});
        Put(dib, fields.colorsUsed);
        Put(dib, DWORD{0});
        for (DWORD mask : fields.masks)
            Put(dib, mask);
        // The fields of longer headers, set so that they show if they leak into the table.
        if (fields.headerSize <= 124)
            while (dib.size() < fields.headerSize)
                dib.push_back('\xEE');
    }
    for (int i = 0; i < entries; ++i) {
        const char c = static_cast<char>(i);
        dib += core ? std::string{c, c, c} : std::string{c, c, c, 0};
    }
    dib.append(fields.gap, '\x55');
    // The 14 stands for the file header, which is not part of `dib` yet.
    const DWORD pixelsAt = static_cast<DWORD>(14 + dib.size());
    if (fields.pixels) {
        dib += *fields.pixels;
    } else {
        // A negative height marks a top-down picture, so the row count is its absolute value.
        const LONG rows = fields.height < 0 ? -fields.height : fields.height;
        for (LONG r = 0; r < rows; ++r)
            dib.append(RowBytes(fields.width, fields.bits), static_cast<char>(r + 1));
    }
    std::string file = "BM";
    Put(file, static_cast<DWORD>(14 + dib.size()));
    Put(file, DWORD{0});
    Put(file, fields.offBits.value_or(pixelsAt));
    return file + dib;
}

HGLOBAL MakeDIB(LONG width, LONG height, WORD bits, int colours) {
    const std::uint64_t row = RowBytes(width, bits);
    const DWORD size = static_cast<DWORD>(40 + 4 * colours + row * height);
    const HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(mem));
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = BI_RGB;
    std::memcpy(bytes, &header, sizeof header);
    auto* table = reinterpret_cast<RGBQUAD*>(bytes + 40);
    for (int i = 0; i < colours; ++i) {
        // With two colours the entries must be black and white, 0 and 255; otherwise entry i is
        // grey level i.
        const BYTE grey = colours == 2 ? static_cast<BYTE>(255 * i) : static_cast<BYTE>(i);
        table[i] = {grey, grey, grey, 0};
    }
    BYTE* pixels = bytes + 40 + 4 * colours;
    for (LONG y = 0; y < height; ++y)
        for (std::uint64_t x = 0; x < row; ++x)
            pixels[y * row + x] = static_cast<BYTE>(x + 3 * y);
    GlobalUnlock(mem);
    return mem;
}

std::string BlockBytes(HGLOBAL mem) {
    const auto* bytes = static_cast<const char*>(GlobalLock(mem));
    std::string copy(bytes, GlobalSize(mem));
    GlobalUnlock(mem);
    return copy;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the file is flushed and closed before the function returns.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace test
