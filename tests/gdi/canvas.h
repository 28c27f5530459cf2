#pragma once
// A memory context holding a fresh bitmap, for drawing and reading back.
#include "platform/win16.h"
#include <string>
#include <vector>

struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HBITMAP old;

    explicit Canvas(int width, int height, UINT bits = 8, COLORREF fill = RGB(255, 255, 255))
        : dc(CreateCompatibleDC(0)), bitmap(CreateBitmap(width, height, 1, bits, nullptr)),
          old(static_cast<HBITMAP>(SelectObject(dc, bitmap))) {
        const HBRUSH brush = CreateSolidBrush(fill);
        const HGDIOBJ before = SelectObject(dc, brush);
        PatBlt(dc, 0, 0, width, height, PATCOPY);
        SelectObject(dc, before);
        DeleteObject(brush);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    // Rows of the area as characters: '#' where the pixel is `ink`, '.' else.
    std::vector<std::string> Picture(int x0, int y0, int x1, int y1, COLORREF ink) const {
        std::vector<std::string> rows;
        for (int y = y0; y < y1; ++y) {
            std::string row;
            for (int x = x0; x < x1; ++x)
                row += At(x, y) == ink ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
};

// A palette of 256 greys, entry i = (i, i, i).
inline HPALETTE GreyPalette() {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    for (int i = 0; i < 256; ++i)
        log->palPalEntry[i] = {BYTE(i), BYTE(i), BYTE(i), PC_RESERVED};
    return CreatePalette(log);
}

// A palette of black and white.
inline HPALETTE BlackWhitePalette() {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 2;
    log->palPalEntry[0] = {0, 0, 0, PC_RESERVED};
    log->palPalEntry[1] = {255, 255, 255, PC_RESERVED};
    return CreatePalette(log);
}
