// The live stereogram beside the main window, from the message to its pixels
// on the screen: one step of an oval drag with the live view shown (the edit
// window's preview, then the live picture taken from it, made and drawn), the
// same step without it for the difference, and the live picture alone made
// again as an option changes.
#include "bench/shell/program.h"
#include "editor/miscmain.h"
#include "resources/menu.h"

namespace {

void Pump() {
    platform::seam::PumpUntilIdle();
}

void ShowLiveView() {
    SendMessage(MainWnd->hWnd, WM_COMMAND, IDM_LIVERDS, 0);
    Pump();
}

void OvalDragSteps(benchmark::State& state) {
    PressButton(toolOval);
    bench::SendToEditWindow(WM_LBUTTONDOWN, MK_LBUTTON, 320, 240);
    Pump();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        bench::SendToEditWindow(WM_MOUSEMOVE, MK_LBUTTON, wide ? 500 : 450, wide ? 400 : 350);
        Pump();
    }
    bench::SendToEditWindow(WM_LBUTTONUP, 0, 450, 350);
    Pump();
}

void BM_OvalDragStepWithLiveView(benchmark::State& state) {
    bench::StartProgram();
    ShowLiveView();
    const int presented = platform::seam::PresentCount(hWndLive);
    OvalDragSteps(state);
    if (platform::seam::PresentCount(hWndLive) <= presented)
        state.SkipWithError("the live view was not presented");
    bench::EndProgram();
}
BENCHMARK(BM_OvalDragStepWithLiveView)->Unit(benchmark::kMicrosecond);

void BM_OvalDragStepWithoutLiveView(benchmark::State& state) {
    bench::StartProgram();
    OvalDragSteps(state);
    bench::EndProgram();
}
BENCHMARK(BM_OvalDragStepWithoutLiveView)->Unit(benchmark::kMicrosecond);

void BM_LiveViewRemade(benchmark::State& state) {
    bench::StartProgram();
    ShowLiveView();
    for (auto _ : state) {
        SendMessage(hWndLive, WM_REMAKELIVE, 0, 0);
        Pump();
    }
    bench::EndProgram();
}
BENCHMARK(BM_LiveViewRemade)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
