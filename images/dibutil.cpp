#include "images/dibutil.h"

#include <cstring>

namespace {

template <class T> T Field(LPCSTR dib, int offset) {
    T value;
    std::memcpy(&value, dib + offset, sizeof value);
    return value;
}

bool IsInfoHeader(LPCSTR dib) {
    return Field<DWORD>(dib, 0) == sizeof(BITMAPINFOHEADER);
}

} // namespace

LPSTR FindDIBBits(LPSTR lpbi) {
    return lpbi + LOWORD(Field<DWORD>(lpbi, 0)) + PaletteSize(lpbi);
}

DWORD DIBWidth(LPSTR lpDIB) {
    if (IsInfoHeader(lpDIB))
        return static_cast<DWORD>(Field<LONG>(lpDIB, offsetof(BITMAPINFOHEADER, biWidth)));
    return static_cast<DWORD>(
        static_cast<LONG>(Field<short>(lpDIB, offsetof(BITMAPCOREHEADER, bcWidth))));
}

DWORD DIBHeight(LPSTR lpDIB) {
    if (IsInfoHeader(lpDIB))
        return static_cast<DWORD>(Field<LONG>(lpDIB, offsetof(BITMAPINFOHEADER, biHeight)));
    return static_cast<DWORD>(
        static_cast<LONG>(Field<short>(lpDIB, offsetof(BITMAPCOREHEADER, bcHeight))));
}

WORD PaletteSize(LPSTR lpbi) {
    const WORD entrySize = IsInfoHeader(lpbi) ? sizeof(RGBQUAD) : sizeof(RGBTRIPLE);
    return static_cast<WORD>(DIBNumColors(lpbi) * entrySize);
}

WORD DIBNumColors(LPSTR lpbi) {
    WORD bitCount;
    if (IsInfoHeader(lpbi)) {
        const DWORD used = Field<DWORD>(lpbi, offsetof(BITMAPINFOHEADER, biClrUsed));
        if (used != 0) return LOWORD(used);
        bitCount = Field<WORD>(lpbi, offsetof(BITMAPINFOHEADER, biBitCount));
    } else {
        bitCount = Field<WORD>(lpbi, offsetof(BITMAPCOREHEADER, bcBitCount));
    }
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}
