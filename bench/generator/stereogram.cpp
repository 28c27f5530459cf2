// The synthesis against the least it could cost: reading the depth bytes and writing the dots
// once. Each form of the row (plain loop and the vector forms this processor has) makes 640 x 480
// and 4096 x 4096 stereograms from 8-bit greys into 1-bit rows on one thread, and the fastest
// one on several too, the program's size among them, to show whether threads pay there; the
// program's own path goes from the canvas as GetDIBits gives it to the stereogram's bits,
// beside the floor of reading those 32-bit pixels once.
// Times per pixel are in the counter s_per_pixel (1n is a nanosecond).
#include "generator/stereogram.h"
#include "generator/band_pool.h"
#include "generator/dib_views.h"
#include "generator/grey_views.h"
#include "generator/row_form.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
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

void BM_Synthesis(benchmark::State& state, Size size, const RowForm* rowForm, int threads) {
    const std::vector<BYTE> greys = Sphere(size);
    std::vector<BYTE> bits(BitStride(size.width) * size.height);
    const StereogramSettings settings{size.width, size.height, 100, 2, 1};
    const DepthRowReader read = GreyDepthReader(greys.data(), size.width, size.height);
    const DotRowWriter write = Dib1DotWriter(bits.data(), size.width, size.height);
    Random random;
    for (auto _ : state) {
        MakeLargeStereogram(settings, random, read, write, threads, *rowForm);
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state, size);
}

// The floor: every depth byte read and every dot byte written once, a row at a time, with as
// little work between as the compiler can make of it; on several threads, bands of rows on the
// synthesis's own threads.
void ReadAndWriteRows(const BYTE* depth, std::size_t depthRowBytes, BYTE* bits, Size size, int top,
                      int bottom) {
    const std::size_t stride = BitStride(size.width);
    for (int y = top; y < bottom; ++y) {
        const BYTE* row = depth + std::size_t(y) * depthRowBytes;
        std::uint64_t any = 0;
        for (std::size_t x = 0; x + 8 <= depthRowBytes; x += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, row + x, sizeof eight);
            any |= eight;
        }
        std::memset(bits + y * stride, int(any & 0xFF), stride);
    }
}

void BM_ReadDepthWriteDots(benchmark::State& state, Size size, int threads) {
    const std::vector<BYTE> greys = Sphere(size);
    std::vector<BYTE> bits(BitStride(size.width) * size.height);
    for (auto _ : state) {
        RunBands(threads, [&](int b) {
            ReadAndWriteRows(greys.data(), std::size_t(size.width), bits.data(), size,
                             size.height * b / threads, size.height * (b + 1) / threads);
        });
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state, size);
}

// The floor of the program's path: the canvas's 32-bit pixels read once and the dots written
// once, four times the bytes of the greys' floor to read.
void BM_ReadPixelsWriteDots(benchmark::State& state) {
    const Size size = kSizes[0];
    const std::vector<BYTE> pixels(std::size_t(4) * size.width * size.height, 1);
    std::vector<BYTE> bits(BitStride(size.width) * size.height);
    for (auto _ : state) {
        ReadAndWriteRows(pixels.data(), std::size_t(4) * size.width, bits.data(), size, 0,
                         size.height);
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
    PerPixel(state, size);
}

// The program's synthesis from the 640 x 480 canvas's bits as GetDIBits gives them at 32 bits
// to the stereogram's 1-bit rows, through the local-heap rows and the progress report (the
// calls of the window layer around it are timed in bench/editor).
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
                                     size, 1)
            ->Unit(benchmark::kMicrosecond);
        for (const RowForm* rowForm : UsableRowForms())
            benchmark::RegisterBenchmark(
                ("Synthesis/" + name + "/" + rowForm->name + "/1-thread").c_str(), BM_Synthesis,
                size, rowForm, 1)
                ->Unit(benchmark::kMicrosecond);
        // The floor on as many threads: how far the memory lets threads go at all.
        benchmark::RegisterBenchmark(("ReadDepthWriteDots/" + name + "/4-threads").c_str(),
                                     BM_ReadDepthWriteDots, size, 4)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        for (const int threads : {2, 4, 8})
            benchmark::RegisterBenchmark(("Synthesis/" + name + "/" + FastestRowForm().name + "/" +
                                          std::to_string(threads) + "-threads")
                                             .c_str(),
                                         BM_Synthesis, size, &FastestRowForm(), threads)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
    }
    benchmark::RegisterBenchmark("ReadPixelsWriteDots/640x480/32-bit", BM_ReadPixelsWriteDots)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ProgramPath/640x480/canvas-bits-to-stereogram-bits",
                                 BM_ProgramPath)
        ->Unit(benchmark::kMicrosecond);
}

// After the usual table, each synthesis against the floor of its size and each thread count
// against one thread of the same form.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("s_per_pixel");
            if (run.run_type == Run::RT_Iteration && counter != run.counters.end())
                perPixel_[run.benchmark_name()] = counter->second.value * 1e9;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-52s %10s %10s %10s\n", "summary", "ns/pixel", "x floor", "speed-up");
        for (const Size size : kSizes) {
            const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
            const auto floor = perPixel_.find("ReadDepthWriteDots/" + name);
            const auto one =
                perPixel_.find("Synthesis/" + name + "/" + FastestRowForm().name + "/1-thread");
            for (const auto& [run, ns] : perPixel_) {
                if (run.find("/" + name) == std::string::npos) continue;
                const bool threaded = run.find("threads") != std::string::npos;
                std::printf("%-52s %10.4f", run.c_str(), ns);
                if (floor != perPixel_.end()) std::printf(" %10.2f", ns / floor->second);
                // Threads against one thread of the same work.
                const auto single = run.starts_with("ReadDepthWriteDots") ? floor : one;
                if (threaded && single != perPixel_.end())
                    std::printf(" %10.2f", single->second / ns);
                std::printf("\n");
            }
        }
        Targets();
    }

  private:
    // The figures the engine is held to, as measured in this run.
    void Targets() const {
        const auto figure = [this](const std::string& run) {
            const auto found = perPixel_.find(run);
            return found == perPixel_.end() ? 0.0 : found->second;
        };
        const std::string fastest = FastestRowForm().name;
        const double floor = figure("ReadDepthWriteDots/4096x4096");
        const double one = figure("Synthesis/4096x4096/" + fastest + "/1-thread");
        const double four = figure("Synthesis/4096x4096/" + fastest + "/4-threads/real_time");
        const double program = figure("ProgramPath/640x480/canvas-bits-to-stereogram-bits");
        if (floor == 0 || one == 0 || four == 0 || program == 0) return;
        std::printf("\n%-52s %10s %10s\n", "target", "measured", "bound");
        std::printf("%-52s %10.2f %10s\n", "4096x4096, one core, times the floor", one / floor,
                    "<= 2");
        std::printf("%-52s %10.2f %10s\n", "4096x4096, 4 threads, times faster than one",
                    one / four, ">= 3");
        std::printf("%-52s %10.1f %10s\n", "640x480 canvas bits to stereogram bits, us",
                    program * kSizes[0].width * kSizes[0].height / 1000, "< 50");
    }

    std::map<std::string, double> perPixel_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Register();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
