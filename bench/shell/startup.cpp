// Start-up to the first painted main window, the program beside a bare Qt window (the
// yardstick). Whole process: a fresh process per iteration that loads, starts Qt, runs its
// start-up and its first paints, and reports the moment its main window has been painted and
// its anonymous memory then. In process: the program's own start-up and first paints, Qt
// already running. At the end, the program's figures as multiples of the bare window's.
#include "bench/shell/program.h"
#include "bench/yardstick/child_report.h"
#include <cstdlib>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr const char* kChildVariable = "KAVELO_BENCH_STARTUP_FD";

// The child: reports the moment its main window is painted through a pipe.
int RunChild(int argc, char** argv, int fd) {
    platform::qt::Application app(argc, argv);
    RegisterResources();
    bench::StartProgram();
    const double painted = bench::Now();
    const bool ok = platform::seam::ReadSurface(MainWnd->hWnd).width > 0;
    if (!bench::Report(fd, painted) || !ok) return 1;
    bench::EndProgram();
    return 0;
}

std::string self;

// Starts `program` as a child that reports through a pipe, timing spawn to first paint.
void StartUpWholeProcess(benchmark::State& state, const std::string& program) {
    double anonymous = 0;
    for (auto _ : state) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        setenv(kChildVariable, std::to_string(pipeFds[1]).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char* args[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t child;
        const double spawned = bench::Now();
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("cannot start a process");
            return;
        }
        close(pipeFds[1]);
        bench::ChildReport report;
        const bool reported = read(pipeFds[0], &report, sizeof report) == sizeof report;
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child did not paint its main window");
            return;
        }
        state.SetIterationTime(report.painted - spawned);
        anonymous = report.anonymousKilobytes;
    }
    state.counters["anonymous_MB"] = anonymous / 1024;
    unsetenv(kChildVariable);
}

void BM_StartUpWholeProcess(benchmark::State& state) {
    StartUpWholeProcess(state, self);
}
BENCHMARK(BM_StartUpWholeProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareWindowWholeProcess(benchmark::State& state) {
    StartUpWholeProcess(state, KAVELO_BARE_WINDOW);
}
BENCHMARK(BM_BareWindowWholeProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_StartUpInProcess(benchmark::State& state) {
    for (auto _ : state) {
        bench::StartProgram();
        state.PauseTiming();
        bench::EndProgram();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpInProcess)->Unit(benchmark::kMillisecond);

// The console's report, then the program against the yardstick.
class AgainstBareWindow : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred) runs_[run.benchmark_name()] = run;
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto program = runs_.find("BM_StartUpWholeProcess/iterations:20/manual_time");
        const auto bare = runs_.find("BM_BareWindowWholeProcess/iterations:20/manual_time");
        if (program == runs_.end() || bare == runs_.end()) return;
        const double programMB = program->second.counters.at("anonymous_MB");
        const double bareMB = bare->second.counters.at("anonymous_MB");
        std::printf("\n%-52s %10s %10s\n", "target", "measured", "bound");
        std::printf("%-52s %10.2f %10s\n", "start-up, times the bare window",
                    program->second.GetAdjustedRealTime() / bare->second.GetAdjustedRealTime(),
                    "<= 1.3");
        std::printf("%-52s %10.1f %10s\n", "anonymous memory beyond the bare window's, MB",
                    programMB - bareMB, "<= 2");
    }

  private:
    std::map<std::string, Run> runs_;
};

} // namespace

int main(int argc, char** argv) {
    if (const char* fd = std::getenv(kChildVariable)) {
        const int out = std::atoi(fd);
        unsetenv(kChildVariable);
        return RunChild(argc, argv, out);
    }
    self = argv[0];
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::qt::Application app(argc, argv);
    RegisterResources();
    benchmark::Initialize(&argc, argv);
    AgainstBareWindow reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
