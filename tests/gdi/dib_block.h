/*
 * Builds device-independent bitmaps in memory and turns them into GDI bitmaps whose pixels can be
 * read back. A DibBytes starts with a header and colour table, which fixes where the pixels begin,
 * and then takes the pixel bytes. DibBlock copies the result into global memory and owns that
 * block, while a bitmap made from it belongs to the caller.
 */
#pragma once
// Packed DIBs built byte by byte in global blocks, as the program holds them.
#include "platform/win16.h"
#include <cstring>
#include <vector>

struct DibBytes {
    std::vector<BYTE> bytes;
    std::size_t pixelsAt = 0;

    static DibBytes Info(LONG width, LONG height, WORD bits, DWORD compression = BI_RGB,
                         const std::vector<RGBQUAD>& table = {}, DWORD sizeImage = 0) {
        BITMAPINFOHEADER h{};
        h.biSize = sizeof h;
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = bits;
        h.biCompression = compression;
        h.biSizeImage = sizeImage;
        // An empty table stores 0, which the format takes as the full table for up to 8 bits a
        // pixel.
        h.biClrUsed = static_cast<DWORD>(table.size());
        DibBytes dib;
        dib.Append(&h, sizeof h);
        dib.Append(table.data(), table.size() * sizeof(RGBQUAD));
        // With two colours this is 40 + 2 * 4 = 48; the core form below gives 12 + 2 * 3 = 18.
        dib.pixelsAt = dib.bytes.size();
        return dib;
    }
    static DibBytes Core(WORD width, WORD height, WORD bits, const std::vector<RGBTRIPLE>& table) {
        const BITMAPCOREHEADER h{sizeof h, width, height, 1, bits};
        DibBytes dib;
        dib.Append(&h, sizeof h);
        dib.Append(table.data(), table.size() * sizeof(RGBTRIPLE));
        dib.pixelsAt = dib.bytes.size();
        return dib;
    }
    DibBytes& Pixels(const std::vector<BYTE>& pixels) {
        Append(pixels.data(), pixels.size());
        return *this;
    }
    void Append(const void* p, std::size_t n) {
        const auto* b = static_cast<const BYTE*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
};

// The DIB in a global block of exactly its bytes (or the first `keep`),
// locked while the object lives.
struct DibBlock {
    // Declared before p because members are initialised in this order and p locks the block.
    HGLOBAL block;
    BYTE* p;
    std::size_t pixelsAt;
    // A small keep shortens the block but not pixelsAt, which stays the offset in the full DIB.
    explicit DibBlock(const DibBytes& dib, std::size_t keep = SIZE_MAX)
        : block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::min(keep, dib.bytes.size()))),
          p(static_cast<BYTE*>(GlobalLock(block))), pixelsAt(dib.pixelsAt) {
        std::memcpy(p, dib.bytes.data(), std::min(keep, dib.bytes.size()));
    }
    ~DibBlock() {
        GlobalUnlock(block);
        GlobalFree(block);
    }
    // A copy would unlock and free the same block twice.
    DibBlock(const DibBlock&) = delete;
    DibBlock& operator=(const DibBlock&) = delete;
    const BITMAPINFOHEADER* Header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(p); }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(p); }
    const BYTE* Pixels() const { return p + pixelsAt; }

    // CreateDIBitmap on the display with `palette` selected (0: the default).
    HBITMAP ToBitmap(HPALETTE palette = 0) const {
        const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        // The palette must be in place before CreateDIBitmap, which matches colours through the
        // context. With palette 0, old stays 0 and nothing is restored.
        const HPALETTE old = palette ? SelectPalette(screen, palette, FALSE) : 0;
        RealizePalette(screen);
        const HBITMAP bitmap =
            CreateDIBitmap(screen, Header(), CBM_INIT, Pixels(), Info(), DIB_RGB_COLORS);
        if (old) SelectPalette(screen, old, FALSE);
        DeleteDC(screen);
        return bitmap;
    }
};

inline COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    // Deselecting leaves the bitmap free for its owner to use or delete.
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}
