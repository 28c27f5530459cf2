// Start-up to the first painted main window. Whole process: a fresh process
// per iteration that loads, starts Qt, runs the program's start-up and its
// first paints, and reports the moment its main window has been painted.
// In process: the program's own start-up and first paints, Qt already running.
#include "bench/shell/program.h"
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kChildVariable = "KAVELO_BENCH_STARTUP_FD";

double Now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The child: reports the moment its main window is painted through a pipe.
int RunChild(int argc, char** argv, int fd) {
    platform::qt::Application app(argc, argv);
    RegisterResources();
    bench::StartProgram();
    const double painted = Now();
    const bool ok = platform::seam::ReadSurface(MainWnd->hWnd).width > 0;
    if (write(fd, &painted, sizeof painted) != sizeof painted || !ok) return 1;
    bench::EndProgram();
    return 0;
}

std::string self;

void BM_StartUpWholeProcess(benchmark::State& state) {
    for (auto _ : state) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        setenv(kChildVariable, std::to_string(pipeFds[1]).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char* args[] = {self.data(), nullptr};
        pid_t child;
        const double spawned = Now();
        if (posix_spawn(&child, self.c_str(), nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("cannot start a process");
            return;
        }
        close(pipeFds[1]);
        double painted = 0;
        const bool reported = read(pipeFds[0], &painted, sizeof painted) == sizeof painted;
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child did not paint its main window");
            return;
        }
        state.SetIterationTime(painted - spawned);
    }
    unsetenv(kChildVariable);
}
BENCHMARK(BM_StartUpWholeProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartUpInProcess(benchmark::State& state) {
    for (auto _ : state) {
        bench::StartProgram();
        state.PauseTiming();
        bench::EndProgram();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpInProcess)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (const char* fd = std::getenv(kChildVariable)) {
        const int out = std::atoi(fd);
        unsetenv(kChildVariable);
        return RunChild(argc, argv, out);
    }
    self = argv[0];
    return bench::RunBenchmarks(argc, argv);
}
