/*
 * Checks what the DIB measuring functions read from a header: number of colours, size of the
 * colour table, start of the pixels, width and height. Two makers put an info or a core header at
 * the front of a zeroed 2048-byte buffer, and the tests hand that buffer over directly, without
 * global memory.
 */
#include "images/dibutil.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// `size` changes only the biSize field; the rest keeps the info layout, so a header can claim
// another kind.
std::vector<char> InfoDIB(LONG width, LONG height, WORD bits, DWORD used, DWORD size = 40) {
    std::vector<char> dib(2048);
    BITMAPINFOHEADER header{};
    header.biSize = size;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biClrUsed = used;
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

std::vector<char> CoreDIB(short width, short height, WORD bits) {
    std::vector<char> dib(2048);
    const BITMAPCOREHEADER header{12, static_cast<WORD>(width), static_cast<WORD>(height), 1, bits};
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

TEST(DIBMeasures, ColourTableAndPixelsFollowTheHeader) {
    struct Case {
        const char* what;
        std::vector<char> dib;
        WORD colours, tableSize;
        int pixelsAt;
    };
    // Pixels start after the stated header size plus the table: 40 + 17 * 4 = 108 and, with 3-byte
    // core entries, 12 + 16 * 3 = 60. Of 0x10003 only the low 16 bits count, giving 3.
    const Case cases[] = {
        {"8 bits, biClrUsed 0", InfoDIB(640, 480, 8, 0), 256, 1024, 1064},
        {"8 bits, biClrUsed 17", InfoDIB(640, 480, 8, 17), 17, 68, 108},
        {"1 bit", InfoDIB(640, 480, 1, 0), 2, 8, 48},
        {"4 bits", InfoDIB(16, 16, 4, 0), 16, 64, 104},
        {"24 bits", InfoDIB(2, 2, 24, 0), 0, 0, 40},
        {"2 bits", InfoDIB(2, 2, 2, 0), 0, 0, 40},
        {"16 bits", InfoDIB(2, 2, 16, 0), 0, 0, 40},
        {"32 bits", InfoDIB(2, 2, 32, 0), 0, 0, 40},
        {"biClrUsed above 16 bits", InfoDIB(2, 2, 8, 0x10003), 3, 12, 52},
        {"core, 4 bits", CoreDIB(16, 16, 4), 16, 48, 60},
        {"core ignores the info fields", CoreDIB(16, 16, 1), 2, 6, 18},
        // Any size but 40 is read as a core header: bcBitCount is then biHeight's high word.
        {"size 108 read as core", InfoDIB(16, 0x00080000, 24, 0, 108), 256, 768, 108 + 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LPSTR dib = const_cast<LPSTR>(c.dib.data());
        EXPECT_EQ(DIBNumColors(dib), c.colours);
        EXPECT_EQ(PaletteSize(dib), c.tableSize);
        EXPECT_EQ(FindDIBBits(dib) - dib, c.pixelsAt);
    }
}

// The results are unsigned, so the casts bring the sign back. Core width -2 is stored as 65534 and
// must still widen to -2.
TEST(DIBMeasures, WidthAndHeightWidenAsSigned) {
    std::vector<char> info = InfoDIB(640, -480, 8, 0);
    EXPECT_EQ(DIBWidth(info.data()), 640u);
    EXPECT_EQ(static_cast<LONG>(DIBHeight(info.data())), -480);
    std::vector<char> core = CoreDIB(-2, 300, 8);
    EXPECT_EQ(static_cast<LONG>(DIBWidth(core.data())), -2);
    EXPECT_EQ(DIBHeight(core.data()), 300u);
}

} // namespace
