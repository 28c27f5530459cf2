// The synthesis of one 640 x 480 stereogram through the views the edit window uses, against a
// plain loop over the canvas's 640 x 480 bytes.
#include "generator/stereogram.h"
#include "generator/dib_views.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr short kWidth = 640, kHeight = 480;
constexpr std::size_t kColourStride = kWidth * 3;
constexpr std::size_t kBitStride = kWidth / 8;

using Depth = BYTE (*)(int x, int y);

BYTE Flat(int, int) {
    return 0;
}

BYTE Sphere(int x, int y) {
    const double dx = x - kWidth / 2.0, dy = y - kHeight / 2.0, radius = 200;
    const double inside = 1 - (dx * dx + dy * dy) / (radius * radius);
    return inside > 0 ? BYTE(255 * std::sqrt(inside)) : 0;
}

BYTE Noise(int x, int y) {
    return BYTE((x * 7919u + y * 104729u) * 2654435761u >> 24);
}

// The canvas as GetDIBits gives it: bottom-up rows of grey B, G, R.
std::vector<BYTE> CanvasBits(Depth depth) {
    std::vector<BYTE> bits(kColourStride * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            BYTE* bgr = &bits[(kHeight - 1 - y) * kColourStride + 3 * x];
            bgr[0] = bgr[1] = bgr[2] = depth(x, y);
        }
    return bits;
}

void BM_MakeStereogram(benchmark::State& state, Depth depth) {
    const std::vector<BYTE> canvas = CanvasBits(depth);
    std::vector<BYTE> output(kBitStride * kHeight);
    const StereogramSettings settings{kWidth, kHeight, 100, 2, 1};
    const DepthRowReader read = Dib24DepthReader(canvas.data(), kWidth, kHeight);
    const DotRowWriter write = Dib1DotWriter(output.data(), kWidth, kHeight);
    Random random;
    for (auto _ : state) {
        MakeStereogram(
            settings, random, read, write, [](short, short) {}, [] {});
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_MakeStereogram, flat, Flat)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeStereogram, sphere, Sphere)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeStereogram, noise, Noise)->Unit(benchmark::kMicrosecond);

// What the synthesis is measured against: one pass over the canvas's bytes.
void BM_PlainLoopOverPixels(benchmark::State& state) {
    std::vector<BYTE> canvas(std::size_t(kWidth) * kHeight);
    for (std::size_t i = 0; i < canvas.size(); ++i)
        canvas[i] = Noise(i % kWidth, i / kWidth);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::accumulate(canvas.begin(), canvas.end(), 0u));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoopOverPixels)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
