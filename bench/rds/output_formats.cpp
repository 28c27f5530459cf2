// kavelo-rds as a user runs it, whole processes, writing the same stereogram as PBM, the
// least it can write, and as PNG, compressed on every processor the run may use; at the end
// each PNG time as a multiple of the PBM one at its size.
#include "block_scene.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The process id in the name keeps two benchmark processes running at once out of each other's
// files.
const std::filesystem::path folder =
    std::filesystem::temp_directory_path() / ("kavelo-bench-rds-" + std::to_string(getpid()));

// A depth picture as large as the stereogram.
std::string Depth(long side) {
    const std::string name = "depth-" + std::to_string(side) + ".pgm";
    // The library may call a benchmark function several times while it settles the iteration
    // count; the scene is written at the first call for a size and reused until main removes the
    // folder.
    if (std::filesystem::exists(folder / name)) return name;
    std::filesystem::create_directories(folder);
    bench::WriteBlockScene(folder / name, side, side);
    return name;
}

// Seconds a run took, by what it wrote and its size.
std::map<std::pair<std::string, long>, double> seconds;

void Rds(benchmark::State& state, const std::string& what, const std::string& out,
         std::vector<std::string> options) {
    const long side = state.range(0);
    std::vector<std::string> args{KAVELO_RDS};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back((folder / Depth(side)).string());
    args.push_back((folder / out).string());
    // These pointers lead into the strings of args, so args must be complete before this loop and
    // stay unchanged while children are started.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t child;
        int status = 0;
        // The tests run in this order: only a started child is waited for, and status is read only
        // once waitpid has filled it. A failure returns before seconds is written for this call.
        if (posix_spawn(&child, KAVELO_RDS, nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("kavelo-rds failed");
            return;
        }
        // Covers the child from its spawn to its exit; making the depth picture lies outside.
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        total += took.count();
        state.SetIterationTime(took.count());
    }
    // The mean over this call's iterations, 3 s over 4 giving 0.75. A later call with the same key
    // overwrites it.
    seconds[{what, side}] = total / double(state.iterations());
    state.counters["MB"] = double(std::filesystem::file_size(folder / out)) / 1e6;
    // Three benchmarks write out.png, so a finished one leaves no file for the next to find.
    std::filesystem::remove(folder / out);
}

void BM_Pbm(benchmark::State& state) {
    Rds(state, "pbm", "out.pbm", {});
}
void BM_Png(benchmark::State& state) {
    Rds(state, "png", "out.png", {});
}
void BM_PngOnOneThread(benchmark::State& state) {
    Rds(state, "png on one thread", "out.png", {"--threads", "1"});
}
void BM_ColourPpm(benchmark::State& state) {
    Rds(state, "colour ppm", "out.ppm", {"--colour"});
}
void BM_ColourPng(benchmark::State& state) {
    Rds(state, "colour png", "out.png", {"--colour"});
}

// Manual time makes the library go by SetIterationTime. The side grows fourfold from 4096 to
// 16384, the pixels sixteenfold.
BENCHMARK(BM_Pbm)->Arg(4096)->Arg(16384)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png)->Arg(4096)->Arg(16384)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngOnOneThread)->Arg(16384)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourPpm)->Arg(4096)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourPng)->Arg(4096)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const long side : {4096L, 16384L}) {
        // A command-line filter can leave either benchmark out, and then that size gets no line.
        // With 0.5 s for the PBM and 1.25 s for the PNG it prints 2.50.
        const auto pbm = seconds.find({"pbm", side}), png = seconds.find({"png", side});
        if (pbm != seconds.end() && png != seconds.end())
            std::printf("%ld x %ld: the PNG takes %.2f x the PBM's time\n", side, side,
                        png->second / pbm->second);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
