// The synthesis against the least it could cost: reading the depth bytes and writing the dots
// once. Each form of the row (plain loop and the vector forms this processor has) makes 640 x 480
// and 4096 x 4096 stereograms from 8-bit greys into 1-bit rows, on one thread and on several;
// the program's own path goes from the canvas as GetDIBits gives it to the stereogram's bits.
// Times per pixel are in the counter s_per_pixel (1n is a nanosecond).
#include "generator/stereogram.h"
#include "generator/dib_views.h"
#include "generator/grey_views.h"
#include "generator/row_kernel.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Size {
    short width, height;
};
constexpr Size kSizes[] = {{640, 480}, {4096, 4096}};

// A raised sphere over the background, the kind of picture the program makes.
std::vector<BYTE> Sphere(Size size) {
    std::vector<BYTE> greys(std::size_t(size.width) * size.height);
    const double radius = 0.4 * std::min(size.width, size.height);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const double dx = x - size.width / 2.0, dy = y - size.height / 2.0;
            const double inside = 1 - (dx * dx + dy * dy) / (radius * radius);
            greys[std::size_t(y) * size.width + x] = inside > 0 ? BYTE(255 * std::sqrt(inside)) : 0;
        }
    return greys;
}

std::size_t BitStride(short width) {
    return (std::size_t(width) + 31) / 32 * 4;
}

void PerPixel(benchmark::State& state, Size size) {
    state.counters["s_per_pixel"] = benchmark::Counter(
        double(size.width) * size.height,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Synthesis(benchmark::State& state, Size size, const RowKernel* kernel, int threads) {
    const std::vector<BYTE> greys = Sphere(size);
    std::vector<BYTE> bits(BitStride(size.width) * size.height);
    const StereogramSettings settings{size.width, size.height, 100, 2, 1};
    const DepthRowReader read = GreyDepthReader(greys.data(), size.width, size.height);
    const DotRowWriter write = Dib1DotWriter(bits.data(), size.width, size.height);
    Random random;
    for (auto _ : state) {
        MakeLargeStereogram(settings, random, read, write, threads, *kernel);
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state, size);
}

// The floor: every depth byte read and every dot byte written once, a row at a time.
void BM_ReadDepthWriteDots(benchmark::State& state, Size size) {
    const std::vector<BYTE> greys = Sphere(size);
    const std::size_t stride = BitStride(size.width);
    std::vector<BYTE> bits(stride * size.height);
    for (auto _ : state) {
        for (int y = 0; y < size.height; ++y) {
            const BYTE* row = greys.data() + std::size_t(y) * size.width;
            const unsigned sum = std::accumulate(row, row + size.width, 0u);
            std::fill_n(bits.data() + y * stride, stride, BYTE(sum));
        }
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state, size);
}

// The edit window's path: the 640 x 480 canvas as 32-bit bottom-up rows in, 1-bit rows out,
// through the local-heap rows and the progress report.
void BM_ProgramPath(benchmark::State& state) {
    const Size size = kSizes[0];
    const std::vector<BYTE> greys = Sphere(size);
    std::vector<BYTE> canvas(std::size_t(4) * size.width * size.height);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            BYTE* bgrx = &canvas[(std::size_t(size.height - 1 - y) * size.width + x) * 4];
            bgrx[0] = bgrx[1] = bgrx[2] = greys[std::size_t(y) * size.width + x];
        }
    std::vector<BYTE> bits(BitStride(size.width) * size.height);
    const StereogramSettings settings{size.width, size.height, 100, 2, 1};
    const DepthRowReader read = DibDepthReader(canvas.data(), size.width, size.height, 32);
    const DotRowWriter write = Dib1DotWriter(bits.data(), size.width, size.height);
    Random random;
    for (auto _ : state) {
        MakeStereogram(
            settings, random, read, write, [](short, short) {}, [] {});
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state, size);
}

void Register() {
    for (const Size size : kSizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        benchmark::RegisterBenchmark(("ReadDepthWriteDots/" + name).c_str(), BM_ReadDepthWriteDots,
                                     size)
            ->Unit(benchmark::kMicrosecond);
        for (const RowKernel* kernel : UsableKernels())
            benchmark::RegisterBenchmark(
                ("Synthesis/" + name + "/" + kernel->name + "/1-thread").c_str(), BM_Synthesis,
                size, kernel, 1)
                ->Unit(benchmark::kMicrosecond);
        if (size.height < 1000) continue;
        for (const int threads : {2, 4, 8})
            benchmark::RegisterBenchmark(("Synthesis/" + name + "/" + FastestKernel().name + "/" +
                                          std::to_string(threads) + "-threads")
                                             .c_str(),
                                         BM_Synthesis, size, &FastestKernel(), threads)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
    }
    benchmark::RegisterBenchmark("ProgramPath/640x480/canvas-to-bitmap", BM_ProgramPath)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
