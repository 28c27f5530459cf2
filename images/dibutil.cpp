/*
 * Measures packed DIBs (header, colour table and pixels in one block) and converts between them,
 * device bitmaps and palettes. The measuring functions take a locked pointer and build on one
 * another: FindDIBBits needs PaletteSize, which needs DIBNumColors, and the header's first field
 * decides which of two layouts is read. The conversions take handles, lock blocks only while they
 * work and return a new object, or 0 on failure. What was passed in stays the caller's.
 */
#include "images/dibutil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <class T> T Field(LPCSTR dib, int offset) {
    T value;
    std::memcpy(&value, dib + offset, sizeof value);
    return value;
}

bool IsInfoHeader(LPCSTR dib) {
    // Any size but 40 is read as a core header, so a longer info header has to be cut to 40 bytes
    // first, as CheckedDIB does.
    return Field<DWORD>(dib, 0) == sizeof(BITMAPINFOHEADER);
}

} // namespace

LPSTR FindDIBBits(LPSTR lpbi) {
    // An info header with 256 colours puts the pixels at 40 + 1024 = 1064.
    return lpbi + LOWORD(Field<DWORD>(lpbi, 0)) + PaletteSize(lpbi);
}

DWORD DIBWidth(LPSTR lpDIB) {
    if (IsInfoHeader(lpDIB))
        return static_cast<DWORD>(Field<LONG>(lpDIB, offsetof(BITMAPINFOHEADER, biWidth)));
    // Core sides are read as signed 16-bit values, so they must not exceed 32767, the limit
    // CheckedDIB keeps.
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
    // 256 colours take 1024 bytes after an info header and 768 after a core one.
    const WORD entrySize = IsInfoHeader(lpbi) ? sizeof(RGBQUAD) : sizeof(RGBTRIPLE);
    return static_cast<WORD>(DIBNumColors(lpbi) * entrySize);
}

WORD DIBNumColors(LPSTR lpbi) {
    WORD bitCount;
    if (IsInfoHeader(lpbi)) {
        const DWORD used = Field<DWORD>(lpbi, offsetof(BITMAPINFOHEADER, biClrUsed));
        // A stored count overrides the bit depth, even at 24 bits; a core header has no such
        // field.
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
        // Deeper pixels hold their colours themselves and need no table.
        return 0;
    }
}

namespace {

// The logical palette block for n entries: 8 + 4 x n bytes.
DWORD LogPaletteSize(WORD n) {
    // LOGPALETTE already contains one entry, so the block has room for one more than n.
    return sizeof(LOGPALETTE) + static_cast<DWORD>(n) * sizeof(PALETTEENTRY);
}

// Blue, green and red lie at the same places in both kinds of entry, so the flag is not needed; it
// is there to fit TableEntryFn.
PALETTEENTRY TableColour(const BYTE* entry, bool) {
    return PALETTEENTRY{entry[2], entry[1], entry[0], 0};
}

} // namespace

// Works in two passes: the first GetDIBits call fills in the header and table, the block is then
// grown by the image size, and the second call writes the pixels behind the table.
HANDLE BitmapToDIB(HBITMAP hBitmap, HPALETTE hPal) {
    if (!hBitmap) return 0;
    if (!hPal) hPal = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));

    BITMAP bm{};
    GetObject(hBitmap, sizeof bm, &bm);
    const WORD biBits = static_cast<WORD>(bm.bmPlanes * bm.bmBitsPixel);

    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof(BITMAPINFOHEADER);
    bi.biWidth = bm.bmWidth;
    bi.biHeight = bm.bmHeight;
    bi.biPlanes = 1;
    bi.biBitCount = biBits;
    bi.biCompression = BI_RGB;

    const HDC hDC = GetDC(0);
    // The palette is selected and realized first, so that GetDIBits translates the bitmap's
    // colours through it.
    const HPALETTE hOldPal = SelectPalette(hDC, hPal, FALSE);
    RealizePalette(hDC);
    // Each way out from here on has to call this, or the screen context stays taken.
    auto cleanUp = [&] {
        SelectPalette(hDC, hOldPal, TRUE);
        RealizePalette(hDC);
        ReleaseDC(0, hDC);
    };

    // biClrUsed is still 0, so the bit depth alone sets the room: 1024 bytes at 8 bits, none at
    // 24.
    const WORD paletteSize = PaletteSize(reinterpret_cast<LPSTR>(&bi));
    HANDLE hDIB = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bi.biSize + paletteSize);
    if (!hDIB) {
        cleanUp();
        return 0;
    }
    auto* lpbi = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
    *lpbi = bi;
    // With no pixel buffer the window system completes the header and fills the colour table.
    GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(bi.biHeight), nullptr,
              reinterpret_cast<LPBITMAPINFO>(lpbi), DIB_RGB_COLORS);
    // Copied out because the block is unlocked for growing and may move, which ends the life of
    // lpbi.
    bi = *lpbi;
    GlobalUnlock(hDIB);

    // The window system may leave the size at 0; uncompressed rows can be measured instead.
    if (bi.biSizeImage == 0)
        bi.biSizeImage = DWORD(DibRowBytes(DWORD(bi.biWidth), DWORD(biBits)) * DWORD(bi.biHeight));

    const HANDLE grown =
        GlobalReAlloc(hDIB, bi.biSize + paletteSize + bi.biSizeImage, GMEM_MOVEABLE);
    if (!grown) {
        // A failed GlobalReAlloc leaves the old block alive, so it still has to be freed.
        GlobalFree(hDIB);
        cleanUp();
        return 0;
    }
    hDIB = grown;
    // Locked anew for the address after growing; the header and table filled by the first pass
    // were kept.
    lpbi = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
    if (!GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(bi.biHeight),
                   FindDIBBits(reinterpret_cast<LPSTR>(lpbi)), reinterpret_cast<LPBITMAPINFO>(lpbi),
                   DIB_RGB_COLORS)) {
        GlobalUnlock(hDIB);
        GlobalFree(hDIB);
        cleanUp();
        return 0;
    }
    GlobalUnlock(hDIB);
    cleanUp();
    return hDIB;
}

HBITMAP DIBToBitmap(HANDLE hDIB, HPALETTE hPal) {
    if (!hDIB) return 0;
    const LPSTR lpDIBHdr = static_cast<LPSTR>(GlobalLock(hDIB));
    if (!lpDIBHdr) return 0;
    const LPSTR lpDIBBits = FindDIBBits(lpDIBHdr);

    const HDC hDC = GetDC(0);
    if (!hDC) {
        GlobalUnlock(hDIB);
        return 0;
    }
    HPALETTE hOldPal = 0;
    // Has to come before CreateDIBitmap, which matches the DIB's colours to the palette selected
    // in hDC.
    if (hPal) hOldPal = SelectPalette(hDC, hPal, FALSE);
    RealizePalette(hDC);

    const HBITMAP hBitmap =
        CreateDIBitmap(hDC, reinterpret_cast<LPBITMAPINFOHEADER>(lpDIBHdr), CBM_INIT, lpDIBBits,
                       reinterpret_cast<LPBITMAPINFO>(lpDIBHdr), DIB_RGB_COLORS);
    if (hOldPal) SelectPalette(hDC, hOldPal, FALSE);
    ReleaseDC(0, hDC);
    // lpDIBBits points into the block, so it stays locked until the bitmap has its own copy of the
    // pixels.
    GlobalUnlock(hDIB);
    return hBitmap;
}

// Walks the colour table and lets entry turn each stored colour into a palette entry: TableColour
// keeps it, GreyEntry in images/bitmap.cpp makes it grey. A DIB without a table gives 0.
HPALETTE PaletteFromDIBTable(HANDLE hDIB, TableEntryFn entry) {
    if (!hDIB) return 0;
    const LPSTR lpbi = static_cast<LPSTR>(GlobalLock(hDIB));
    if (!lpbi) return 0;
    const WORD n = DIBNumColors(lpbi);
    const bool info = IsInfoHeader(lpbi);
    const DWORD tableAt = info ? sizeof(BITMAPINFOHEADER) : sizeof(BITMAPCOREHEADER);
    const DWORD step = info ? sizeof(RGBQUAD) : sizeof(RGBTRIPLE);
    // A table that reaches past the block is no table. Its n entries are read, so it is
    // measured in full: PaletteSize keeps only 16 bits of it.
    if (n == 0 || tableAt + static_cast<DWORD>(n) * step > GlobalSize(hDIB)) {
        GlobalUnlock(hDIB);
        return 0;
    }
    const HANDLE hLogPal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, LogPaletteSize(n));
    if (!hLogPal) {
        GlobalUnlock(hDIB);
        return 0;
    }
    auto* lpPal = static_cast<LOGPALETTE*>(GlobalLock(hLogPal));
    // The version number CreatePalette expects.
    lpPal->palVersion = 0x300;
    lpPal->palNumEntries = n;
    const auto* table = reinterpret_cast<const BYTE*>(lpbi) + tableAt;
    for (WORD i = 0; i < n; ++i)
        lpPal->palPalEntry[i] = entry(table + i * step, info);
    const HPALETTE hPal = CreatePalette(lpPal);
    GlobalUnlock(hLogPal);
    // CreatePalette has copied the entries, so the block can go.
    GlobalFree(hLogPal);
    GlobalUnlock(hDIB);
    return hPal;
}

HPALETTE CreateDIBPalette(HANDLE hDIB) {
    return PaletteFromDIBTable(hDIB, TableColour);
}

int PalEntriesOnDevice(HDC hDC) {
    int nColors = GetDeviceCaps(hDC, SIZEPALETTE);
    // A device without a hardware palette reports a size of 0, so its number of colours is asked
    // for instead.
    if (!nColors) nColors = GetDeviceCaps(hDC, NUMCOLORS);
    if (!nColors) {
        // The run time's assertion failure, as the module has always stopped on it.
        std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", "nColors", "DIBUTIL", 606);
        std::abort();
    }
    return nColors;
}

HPALETTE GetSystemPalette() {
    const HDC hDC = GetDC(0);
    if (!hDC) return 0;
    const WORD nColors = static_cast<WORD>(PalEntriesOnDevice(hDC));
    ReleaseDC(0, hDC);

    const HANDLE hLogPal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, LogPaletteSize(nColors));
    if (!hLogPal) return 0;
    auto* lpPal = static_cast<LOGPALETTE*>(GlobalLock(hLogPal));
    lpPal->palVersion = 0x300;
    lpPal->palNumEntries = nColors;
    // With PC_EXPLICIT an entry names a hardware palette slot rather than a colour, low byte
    // first: slot 300 is stored as 44 and 1. The palette therefore shows whatever colours the
    // hardware holds.
    for (WORD i = 0; i < nColors; ++i)
        lpPal->palPalEntry[i] = PALETTEENTRY{LOBYTE(i), HIBYTE(i), 0, PC_EXPLICIT};
    const HPALETTE hPal = CreatePalette(lpPal);
    GlobalUnlock(hLogPal);
    GlobalFree(hLogPal);
    return hPal;
}
