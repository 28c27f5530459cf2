// The synthesis bound to the edit window's bitmaps: the canvas is read in one
// call at 32 bits, the bitmap's own layout, and each pixel's depth is taken as
// (R + G + B) / 3 of its colour where its row is made; the result goes into the
// stereogram bitmap as 1-bit rows.
#include "editor/synthesis.h"

#include "common/globals.h"
#include "generator/dib_views.h"
#include "generator/stereogram.h"
#include "generator/ui/progress.h"
#include <algorithm>
#include <vector>

namespace {

constexpr short kWidth = 640, kHeight = 480;
constexpr WORD kCanvasBits = 32;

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

// The canvas's top 640 x 480 pixels at most, bottom-up as GetDIBits gives them; a smaller
// canvas reads as the background outside, as the edit window shows it. Read in one call, which
// costs less than a call for each band of rows saves by staying in the cache, into pixels kept
// for the next picture of the size: a block this size made afresh costs its page faults each
// time. The program makes its stereograms on one thread.
DibDepthReader ReadCanvas(HDC dc, HBITMAP canvas) {
    static std::vector<BYTE> pixels;
    BITMAP size{};
    GetObject(canvas, sizeof size, &size);
    const short rows = std::min(size.bmHeight, kHeight);
    const std::size_t bytes = DibRowBytes(size.bmWidth, kCanvasBits) * std::max<short>(rows, 0);
    if (pixels.size() != bytes) pixels = std::vector<BYTE>(bytes);
    BITMAPINFO info{};
    info.bmiHeader = Header(size.bmWidth, size.bmHeight, kCanvasBits);
    // Scan lines count from the bottom: the top rows are the last ones. A canvas that cannot be
    // read is the background, not the last picture's pixels.
    if (rows > 0 &&
        GetDIBits(dc, canvas, static_cast<UINT>(size.bmHeight - rows), static_cast<UINT>(rows),
                  pixels.data(), &info, DIB_RGB_COLORS) != rows)
        std::fill(pixels.begin(), pixels.end(), BYTE{0});
    return {pixels.data(), size.bmWidth, rows, kCanvasBits};
}

} // namespace

BOOL SynthesiseBitmaps(HDC dc, HBITMAP canvas, HBITMAP stereogram,
                       const StereogramSettings& settings, Random& random,
                       const ProgressReport& progress, const QuitRequest& askToQuit) {
    std::vector<BYTE> dots(DibRowBytes(kWidth, 1) * kHeight);
    if (!MakeStereogram(settings, random, ReadCanvas(dc, canvas),
                        Dib1DotWriter(dots.data(), kWidth, kHeight), progress, askToQuit))
        return FALSE;
    MonochromeInfo out{Header(kWidth, kHeight, 1), {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    SetDIBits(dc, stereogram, 0, kHeight, dots.data(), reinterpret_cast<BITMAPINFO*>(&out),
              DIB_RGB_COLORS);
    return TRUE;
}

BOOL RunSynthesis(HDC dc) {
    const StereogramSettings settings{bmpx, bmpy, offset, dot_density, show_focaldots, FarorX};
    const HBRUSH bar = GetStockObject(LTGRAY_BRUSH);
    return SynthesiseBitmaps(
        dc, bmptmp, bmpout, settings, rdsRandom,
        [bar](short y, short total) { UpdateProgress(hWndProgress, bar, y, total); },
        [] { PostQuitMessage(1); });
}
