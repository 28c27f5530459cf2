// kavelo-rds against the I/O floor (bench/yardstick/io_floor), whole processes as a user runs
// them, PGM in and PBM out: at 640 x 480, 4096 x 4096 and 16384 x 16384, held to one processor
// (as taskset -c 0 holds it) and to four, in rounds that take each program in turn, so that
// what else the machine does falls on both alike. Prints the medians, kavelo-rds's as multiples
// of the floor's against its targets, the PNG time as a multiple of the PBM's at the largest
// size, and the most memory each process held (the maximum resident size /usr/bin/time -v
// gives).
//   bench_against_floor [--rds [NAME=]PATH]... [--rounds N]
// Each --rds adds a kavelo-rds to the rounds (before and after a change, say); without one it
// is the one built here. --rounds N takes N times the rounds.
#include "block_scene.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::filesystem::path folder =
    std::filesystem::temp_directory_path() / ("kavelo-bench-floor-" + std::to_string(getpid()));

std::string Depth(long width, long height) {
    const std::filesystem::path path =
        folder / ("depth-" + std::to_string(width) + "x" + std::to_string(height) + ".pgm");
    bench::WriteBlockScene(path, width, height);
    return path.string();
}

struct Run {
    double seconds;
    long maxResidentKb;
};

// One process on the first `cpus` processors the benchmark may use, timed from its start to
// its end.
Run Time(const std::vector<std::string>& args, int cpus) {
    cpu_set_t all, held;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&held);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu)
        if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &held), ++taken;
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        sched_setaffinity(0, sizeof held, &held);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        std::exit(1);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Case {
    long width, height;
    int rounds;
    const char* target; // kavelo-rds's time as a multiple of the floor's, at most
};

// A kavelo-rds to time, by the name the table gives it.
struct Build {
    std::string name, path;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<Build> builds;
    int roundsScale = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rds") {
            const std::string named = argv[++i];
            const std::size_t equals = named.find('=');
            builds.push_back(equals == std::string::npos
                                 ? Build{"kavelo-rds", named}
                                 : Build{named.substr(0, equals), named.substr(equals + 1)});
        } else if (arg == "--rounds") {
            roundsScale = std::max(1, std::atoi(argv[++i]));
        }
    }
    if (builds.empty()) builds.push_back({"kavelo-rds", KAVELO_RDS});
    const std::string floor = IO_FLOOR;
    std::filesystem::create_directories(folder);
    const Case cases[] = {{640, 480, 40, "1.5"}, {4096, 4096, 15, "1.2"}, {16384, 16384, 5, "1.2"}};
    std::printf("%-13s %4s %-12s %9s %9s %7s %7s %8s\n", "size", "CPUs", "program", "floor ms",
                "ms", "ratio", "target", "peak MB");
    for (const Case& c : cases) {
        const std::string depth = Depth(c.width, c.height);
        const std::string pbm = (folder / "out.pbm").string(), png = (folder / "out.png").string(),
                          floorOut = (folder / "floor.pbm").string();
        const bool largest = c.width == 16384;
        // The times and the most memory, by program and processors.
        std::map<std::string, std::vector<double>> times;
        std::map<std::string, long> memory;
        const auto take = [&](const std::string& what, const Run& run) {
            times[what].push_back(run.seconds);
            memory[what] = std::max(memory[what], run.maxResidentKb);
        };
        // A first round, not counted, brings the depth picture into the page cache.
        Time({floor, depth, floorOut}, 4);
        for (int round = 0; round < c.rounds * roundsScale; ++round)
            for (const int cpus : {1, 4}) {
                const std::string at = " " + std::to_string(cpus);
                take("floor" + at, Time({floor, depth, floorOut}, cpus));
                for (const Build& build : builds) {
                    take(build.name + at, Time({build.path, depth, pbm}, cpus));
                    if (largest && cpus == 4)
                        take(build.name + " png", Time({build.path, depth, png}, cpus));
                }
            }
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        const double floorOne = Median(times["floor 1"]);
        for (const int cpus : {1, 4}) {
            const std::string at = " " + std::to_string(cpus);
            const double f = Median(times["floor" + at]);
            std::printf("%-13s %4d %-12s %9.1f %9.1f %7s %7s %8.1f\n", size.c_str(), cpus, "floor",
                        1e3 * f, 1e3 * f, "", "", double(memory["floor" + at]) / 1024);
            for (const Build& build : builds) {
                const double r = Median(times[build.name + at]);
                std::printf("%-13s %4d %-12s %9.1f %9.1f %7.2f %7s %8.1f\n", size.c_str(), cpus,
                            build.name.c_str(), 1e3 * f, 1e3 * r, r / f, c.target,
                            double(memory[build.name + at]) / 1024);
                if (largest && cpus == 4)
                    std::printf("%-13s %4d %-12s against the floor on 1 CPU: %.2f (target below "
                                "1)\n",
                                size.c_str(), cpus, build.name.c_str(), r / floorOne);
            }
        }
        for (const Build& build : largest ? builds : std::vector<Build>{}) {
            const double pbmTime = Median(times[build.name + " 4"]),
                         pngTime = Median(times[build.name + " png"]);
            std::printf("%-13s %4d %-12s PNG %.1f ms, %.2f x its PBM (target 2), peak %.1f MB\n",
                        size.c_str(), 4, build.name.c_str(), 1e3 * pngTime, pngTime / pbmTime,
                        double(memory[build.name + " png"]) / 1024);
        }
        std::fflush(stdout);
        std::filesystem::remove(depth);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
