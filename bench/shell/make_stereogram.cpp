// "Make Stereogram" from the command to the stereogram on the edit window's
// surface: the command, the paint that runs the synthesis over the canvas,
// the progress bar's updates and the view of the result.
#include "bench/shell/program.h"

namespace {

void BM_MakeStereogramCommand(benchmark::State& state) {
    bench::StartProgram();
    if (hWndProgress == 0) state.SkipWithError("the main window made no progress bar");
    for (auto _ : state) {
        SendMessage(MainWnd->hWnd, WM_COMMAND, 109, 0);
        platform::seam::PumpUntilIdle();
    }
    if (firsttime != VIEW_STEREO) state.SkipWithError("the stereogram was not shown");
    bench::EndProgram();
}
BENCHMARK(BM_MakeStereogramCommand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
