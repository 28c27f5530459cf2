/*
 * Builds packed DIBs in global memory and compares a rendered page with one of them. The dots come
 * from a function of their position alone, so the picture and the check of the printed page agree
 * without sharing any data. The blocks are returned unlocked and belong to the caller, who frees
 * them.
 */
#include "tests/printing/picture.h"
#include <cstring>

namespace test {

namespace {

HGLOBAL Dib(int width, int height, int bits, int colours) {
    // Rows are padded to four bytes: 640 pixels at 1 bit take 80 bytes, 5 pixels at 8 bits take 8.
    const int stride = ((width * bits + 31) / 32) * 4;
    const DWORD size = sizeof(BITMAPINFOHEADER) + 4 * colours + stride * height;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bits);
    header->biSizeImage = stride * height;
    GlobalUnlock(block);
    return block;
}

} // namespace

bool DotWhite(int x, int y) {
    // Unsigned arithmetic wraps by definition, so the same dot comes out on every run.
    unsigned h = static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u;
    h ^= h >> 15;
    return (h * 2246822519u >> 13) & 1;
}

HGLOBAL DotPicture() {
    const HGLOBAL block = Dib(640, 480, 1, 2);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    BYTE* table = bytes + sizeof(BITMAPINFOHEADER);
    table[4] = table[5] = table[6] = 255; // entry 1 white
    BYTE* rows = table + 8;
    // DIB rows run from the bottom up and the leftmost pixel is the highest bit: the dot at x =
    // 10, y = 0 is bit 0x20 of byte 1 in row 479.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (DotWhite(x, y)) rows[(479 - y) * 80 + x / 8] |= 0x80 >> (x % 8);
    GlobalUnlock(block);
    return block;
}

HGLOBAL GreyRow(int width) {
    const HGLOBAL block = Dib(width, 1, 8, 256);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    BYTE* table = bytes + sizeof(BITMAPINFOHEADER);
    for (int i = 0; i < 256; ++i)
        table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = static_cast<BYTE>(i);
    for (int x = 0; x < width; ++x)
        table[1024 + x] = static_cast<BYTE>(x);
    GlobalUnlock(block);
    return block;
}

int WrongPixels(const QImage& page, QPoint origin, int xFactor, int yFactor, QSize area) {
    int wrong = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const bool inside = x < 640 * xFactor && y < 480 * yFactor;
            // The condition is the whole of `!inside || DotWhite(...)`: white outside the picture,
            // the colour of the dot within it.
            const int expected = !inside || DotWhite(x / xFactor, y / yFactor) ? 255 : 0;
            wrong += qGray(page.pixel(origin.x() + x, origin.y() + y)) != expected;
        }
    return wrong;
}

} // namespace test
