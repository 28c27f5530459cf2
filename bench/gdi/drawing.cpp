// The calls the program makes per pixel and per paint: pixel access on the
// depth canvas, view copies (also of the stereogram), the filled ovals of a
// commit, and the DIB transfers that take the canvas and put the stereogram.
#include "platform/win16.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Times GDI calls on memory bitmaps, with no window involved. Each benchmark builds its contexts,
// bitmaps and buffers before the timed loop, so setup stays out of the measurement. Canvas
// supplies the filled bitmaps and releases them at the end of the function; Header describes the
// DIB for both transfer benchmarks. All but the ellipse report pixels per second.
constexpr int kWidth = 640, kHeight = 480;

HPALETTE GreyPalette() {
    // LOGPALETTE already contains one entry, so 255 more make room for 256.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    for (int i = 0; i < 256; ++i)
        log->palPalEntry[i] = {BYTE(i), BYTE(i), BYTE(i), PC_RESERVED};
    return CreatePalette(log);
}

// A memory context holding a 640 x 480 bitmap with a grey ramp on it, the
// grey palette selected.
struct Canvas {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap;
    HPALETTE palette = GreyPalette();
    explicit Canvas(UINT bits = 8) : bitmap(CreateBitmap(kWidth, kHeight, 1, bits, nullptr)) {
        SelectObject(dc, bitmap);
        SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
        // The mask keeps the index within the 256 palette entries: at x = 200, y = 100 the sum 300
        // becomes entry 44.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                SetPixel(dc, x, y, PALETTEINDEX((x + y) & 0xFF));
    }
    // The context goes first, because GDI does not delete a bitmap or palette properly while a
    // context still has it selected.
    ~Canvas() {
        DeleteDC(dc);
        DeleteObject(bitmap);
        DeleteObject(palette);
    }
};

void BM_SetPixel(benchmark::State& state) {
    Canvas canvas;
    for (auto _ : state)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                SetPixel(canvas.dc, x, y, PALETTEINDEX(x & 0xFF));
    // The product starts from the 64-bit iteration count, so many turns of 307200 pixels do not
    // overflow an int.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_SetPixel)->Unit(benchmark::kMillisecond);

void BM_GetPixel(benchmark::State& state) {
    Canvas canvas;
    for (auto _ : state) {
        // Summing the reds gives every read a use; the largest total, 307200 * 255 = 78336000,
        // fits.
        unsigned sum = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                sum += GetRValue(GetPixel(canvas.dc, x, y));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_GetPixel)->Unit(benchmark::kMillisecond);

void BM_BitBlt(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Canvas source, dest;
    // 640 stands for the whole 640 x 480 canvas; any other argument is the side of a square, so 64
    // copies 64 x 64.
    const int w = size == 640 ? kWidth : size, h = size == 640 ? kHeight : size;
    for (auto _ : state)
        BitBlt(dest.dc, 0, 0, w, h, source.dc, 0, 0, SRCCOPY);
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_BitBlt)->Arg(640)->Arg(64)->Unit(benchmark::kMicrosecond);

// The stereogram shown on the edit window (onto colour, 0) and copied between
// monochrome bitmaps (1).
void BM_BitBltMonochrome(benchmark::State& state) {
    Canvas source(1), dest(state.range(0) ? 1 : 8);
    for (auto _ : state)
        BitBlt(dest.dc, 0, 0, kWidth, kHeight, source.dc, 0, 0, SRCCOPY);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BitBltMonochrome)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Ellipse(benchmark::State& state) {
    Canvas canvas;
    const HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(51));
    const HBRUSH brush = CreateSolidBrush(PALETTEINDEX(51));
    SelectObject(canvas.dc, pen);
    SelectObject(canvas.dc, brush);
    for (auto _ : state)
        Ellipse(canvas.dc, 100, 80, 500, 380);
    // Stock objects take the places of the pen and brush, which can then be deleted while the
    // canvas's context still exists.
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}
BENCHMARK(BM_Ellipse)->Unit(benchmark::kMicrosecond);

// Fills in only the header and leaves the colour table alone. The result points into info, which
// must be large enough for the colours and must not be resized while it is used.
BITMAPINFO* Header(std::vector<BYTE>& info, WORD bits) {
    auto* h = reinterpret_cast<BITMAPINFO*>(info.data());
    h->bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, bits, BI_RGB, 0, 0, 0, 0, 0};
    return h;
}

void BM_GetDIBits(benchmark::State& state) {
    const WORD bits = static_cast<WORD>(state.range(0));
    Canvas canvas;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    // DIB rows are padded to whole 32-bit units: 1920 bytes at 24 bits, 640 at 8.
    std::vector<BYTE> pixels(((kWidth * bits + 31) / 32) * 4 * kHeight);
    for (auto _ : state)
        GetDIBits(canvas.dc, canvas.bitmap, 0, kHeight, pixels.data(), Header(info, bits),
                  DIB_RGB_COLORS);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_GetDIBits)->Arg(24)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_SetDIBitsOneBit(benchmark::State& state) {
    Canvas stereogram(1);
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD));
    BITMAPINFO* header = Header(info, 1);
    // Entry 0 stays black from the zeroed vector.
    header->bmiColors[1] = {255, 255, 255, 0};
    // 80 bytes a row is already a multiple of four, so no padding is needed.
    std::vector<BYTE> pixels(kWidth / 8 * kHeight);
    // Bits 24 to 31 of the product give a scattered but repeatable pattern: byte 1 is 158, byte 2
    // is 60.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<BYTE>(i * 2654435761u >> 24);
    for (auto _ : state)
        SetDIBits(stereogram.dc, stereogram.bitmap, 0, kHeight, pixels.data(), header,
                  DIB_RGB_COLORS);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_SetDIBitsOneBit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
