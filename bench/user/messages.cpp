// Message dispatch through the queue, and one paint of a 64 x 64 update area
// in a 640 x 480 window.
#include "platform/qt/application.h"
#include "platform/user/seam.h"
#include "platform/win16.h"
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// WM_USER is answered with the sum of its parameters, so the 1 and 2 that the benchmarks pass come
// back as 3.
LRESULT Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint also validates the update area; without it GetMessage would go on handing out
        // WM_PAINT for the same area.
        HDC dc = BeginPaint(h, &ps);
        // What a preview does: copy the area back and draw over it.
        PatBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, WHITENESS);
        EndPaint(h, &ps);
        return 0;
    }
    if (msg == WM_USER) return static_cast<LRESULT>(wParam) + lParam;
    return DefWindowProc(h, msg, wParam, lParam);
}

// The window is made on the first call and shared by the benchmarks, so the Qt application must
// exist before one of them runs.
HWND Window() {
    static HWND h = [] {
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = Proc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "Bench";
        RegisterClass(&wc);
        HWND made =
            CreateWindow("Bench", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 1, nullptr);
        // Messages left over from creation are handled here, so that they do not turn up in the
        // timed loops.
        platform::seam::PumpUntilIdle();
        return made;
    }();
    return h;
}

void PostGetDispatch(benchmark::State& state) {
    HWND h = Window();
    MSG m;
    for (auto _ : state) {
        PostMessage(h, WM_USER, 1, 2);
        GetMessage(&m, 0, 0, 0);
        benchmark::DoNotOptimize(DispatchMessage(&m));
    }
}
BENCHMARK(PostGetDispatch);

void SendToProcedure(benchmark::State& state) {
    HWND h = Window();
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(h, WM_USER, 1, 2));
}
BENCHMARK(SendToProcedure);

void PaintSixtyFourSquare(benchmark::State& state) {
    HWND h = Window();
    const RECT area{100, 100, 164, 164};
    MSG m;
    for (auto _ : state) {
        // Nothing is posted: the invalid area alone makes GetMessage yield a WM_PAINT once no
        // other message waits. 164 - 100 gives the 64 pixels per side.
        InvalidateRect(h, &area, FALSE);
        GetMessage(&m, 0, 0, 0);
        DispatchMessage(&m);
    }
}
BENCHMARK(PaintSixtyFourSquare);

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already chosen in the environment; Qt reads it when the
    // application is constructed, so this comes first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::qt::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
