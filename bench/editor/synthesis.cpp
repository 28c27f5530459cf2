// The program's own path from the depth canvas to the stereogram bitmap, as "Make Stereogram"
// runs it on a 640 x 480 canvas (a raised sphere) at the default settings: the canvas read in
// bands, the synthesis, the 1-bit rows set into the stereogram. The progress bar, drawn by the
// window layer, is left out.
#include "editor/synthesis.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr short kWidth = 640, kHeight = 480;

struct GreyInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

HBITMAP SphereCanvas(HDC dc) {
    const HBITMAP canvas = CreateBitmap(kWidth, kHeight, 1, 8, nullptr);
    std::vector<BYTE> rows(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double dx = x - kWidth / 2.0, dy = y - kHeight / 2.0;
            const double inside = 1 - (dx * dx + dy * dy) / (200.0 * 200.0);
            rows[std::size_t(kHeight - 1 - y) * kWidth + x] =
                inside > 0 ? BYTE(255 * std::sqrt(inside)) : 0;
        }
    GreyInfo info{{sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 8, BI_RGB, 0, 0, 0, 0, 0}, {}};
    for (int i = 0; i < 256; ++i)
        info.colours[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    SetDIBits(dc, canvas, 0, kHeight, rows.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
    return canvas;
}

void BM_CanvasToStereogramBitmap(benchmark::State& state) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP canvas = SphereCanvas(dc);
    const HBITMAP stereogram = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
    const StereogramSettings settings{kWidth, kHeight, 100, 2, 1};
    Random random;
    for (auto _ : state)
        SynthesiseBitmaps(
            dc, canvas, stereogram, settings, random, [](short, short) {}, [] {});
    state.counters["s_per_pixel"] =
        benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    DeleteObject(stereogram);
    DeleteObject(canvas);
    DeleteDC(dc);
}
BENCHMARK(BM_CanvasToStereogramBitmap)
    ->Name("ProgramPath/640x480/canvas-bitmap-to-stereogram-bitmap")
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
