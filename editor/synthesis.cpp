// The synthesis bound to the edit window's bitmaps: the canvas is read in
// bands of rows at 32 bits, the bitmap's own layout, and each pixel's depth is
// taken as (R + G + B) / 3 of its colour as its row is asked for; the result
// goes into the stereogram bitmap as 1-bit rows.
#include "editor/synthesis.h"

#include "common/globals.h"
#include "generator/dib_views.h"
#include "generator/row_form.h"
#include "generator/stereogram.h"
#include "generator/ui/progress.h"
#include <algorithm>
#include <vector>

namespace {

constexpr short kWidth = 640, kHeight = 480;
constexpr WORD kCanvasBits = 32;
// Rows fetched at once: few calls, and a band small enough to stay in the
// cache until its greys are taken.
constexpr short kBandRows = 16;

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

// The canvas's depth samples, row by row from the top. Only its top 640 x 480
// pixels are read; a smaller canvas reads as the background outside, as the
// edit window shows it.
class CanvasRows {
  public:
    CanvasRows(HDC dc, HBITMAP canvas) : dc_(dc), canvas_(canvas) {
        BITMAP size{};
        GetObject(canvas, sizeof size, &size);
        width_ = size.bmWidth;
        height_ = size.bmHeight;
        rows_ = std::min(height_, kHeight);
        info_.bmiHeader = Header(width_, height_, kCanvasBits);
        band_.resize(DibRowBytes(width_, kCanvasBits) * kBandRows);
    }

    DepthRow Read(short y, short count, BYTE* depth) {
        short inside = 0;
        if (y < rows_) {
            if (y < top_ || y >= top_ + kBandRows) Fetch(y);
            // The band's rows come bottom-up.
            const std::size_t k = top_ + kBandRows - 1 - y;
            const BYTE* row = band_.data() + k * DibRowBytes(width_, kCanvasBits);
            if (count <= width_) return {row, DepthRow::Form::Pixels32};
            inside = width_;
            FastestRowForm().readGreys32(row, depth, inside);
        }
        std::fill(depth + inside, depth + count, kOutsideDepth);
        return {depth};
    }

  private:
    // Rows y to y + kBandRows - 1, as scan lines counted from the bottom; rows
    // below the canvas are never asked for.
    void Fetch(short y) {
        top_ = y;
        const int bottomScan = height_ - y - kBandRows;
        const int first = std::max(bottomScan, 0);
        const int count = height_ - y - first;
        BYTE* into = band_.data() + (first - bottomScan) * DibRowBytes(width_, kCanvasBits);
        GetDIBits(dc_, canvas_, static_cast<UINT>(first), static_cast<UINT>(count), into, &info_,
                  DIB_RGB_COLORS);
    }

    HDC dc_;
    HBITMAP canvas_;
    short width_ = 0, height_ = 0, rows_ = 0;
    short top_ = -kBandRows;
    BITMAPINFO info_{};
    std::vector<BYTE> band_;
};

} // namespace

BOOL SynthesiseBitmaps(HDC dc, HBITMAP canvas, HBITMAP stereogram,
                       const StereogramSettings& settings, Random& random,
                       const ProgressReport& progress, const QuitRequest& askToQuit) {
    CanvasRows rows(dc, canvas);
    std::vector<BYTE> dots(DibRowBytes(kWidth, 1) * kHeight);
    if (!MakeStereogram(
            settings, random,
            [&rows](short y, short count, BYTE* depth) { return rows.Read(y, count, depth); },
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
