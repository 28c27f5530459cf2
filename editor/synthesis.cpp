// The synthesis bound to the edit window's bitmaps: the canvas is read as
// 32-bit rows, the bitmap's own layout, and each pixel's depth is taken as
// (R + G + B) / 3 of its colour while its row is read; the result goes into
// the stereogram bitmap as 1-bit rows.
#include "editor/synthesis.h"

#include "generator/dib_views.h"
#include "generator/progress.h"
#include "generator/stereogram.h"
#include "shell/globals.h"
#include <algorithm>
#include <vector>

namespace {

constexpr short kWidth = 640, kHeight = 480;
constexpr WORD kCanvasBits = 32;

std::size_t RowBytes(int width, int bitsPerPixel) {
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

BITMAPINFOHEADER Header(int width, int height, WORD bits) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = BI_RGB;
    return header;
}

struct MonochromeInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};

} // namespace

BOOL RunSynthesis(HDC dc) {
    // Only the canvas's top 640 x 480 pixels are read; a smaller canvas reads
    // as the background outside, as the edit window shows it.
    BITMAP canvas{};
    GetObject(bmptmp, sizeof canvas, &canvas);
    const short rows = std::min(canvas.bmHeight, kHeight);
    BITMAPINFO in{};
    in.bmiHeader = Header(canvas.bmWidth, canvas.bmHeight, kCanvasBits);
    std::vector<BYTE> depth(RowBytes(canvas.bmWidth, kCanvasBits) * rows);
    if (rows > 0)
        GetDIBits(dc, bmptmp, static_cast<UINT>(canvas.bmHeight - rows), static_cast<UINT>(rows),
                  depth.data(), &in, DIB_RGB_COLORS);

    std::vector<BYTE> dots(RowBytes(kWidth, 1) * kHeight);
    const StereogramSettings settings{bmpx, bmpy, offset, dot_density, show_focaldots, FarorX};
    const HBRUSH bar = GetStockObject(LTGRAY_BRUSH);
    if (!MakeStereogram(
            settings, rdsRandom, DibDepthReader(depth.data(), canvas.bmWidth, rows, kCanvasBits),
            Dib1DotWriter(dots.data(), kWidth, kHeight),
            [bar](short y, short total) { UpdateProgress(hWndProgress, bar, y, total); },
            [] { PostQuitMessage(1); }))
        return FALSE;

    MonochromeInfo out{Header(kWidth, kHeight, 1), {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    SetDIBits(dc, bmpout, 0, kHeight, dots.data(), reinterpret_cast<BITMAPINFO*>(&out),
              DIB_RGB_COLORS);
    return TRUE;
}
