// Drawing in the edit window, each from the message to the pixels on the
// window's surface: one preview step of an oval drag and of a text being
// placed, the commits of a full-canvas oval and of a 49-vertex polygon
// at 32 levels, a line step of the scroll bar, and the Options dialog opened,
// painted and closed.
#include "bench/shell/program.h"
#include "editor/gestures.h"
#include "editor/miscmain.h"
#include "resources/menu.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void Paint() {
    platform::seam::PumpUntilIdle();
}

// The program with a canvas of upright grey stripes.
void StartWithStripes() {
    bench::StartProgram();
    HDC memory = CreateCompatibleDC(0);
    SelectObject(memory, bmptmp);
    // Forty stripes, each 16 pixels wide, from grey 0 at the left to 156 at x = 624.
    for (int x = 0; x < 640; x += 16) {
        const HBRUSH brush = CreateSolidBrush(RGB(x / 4, x / 4, x / 4));
        const HGDIOBJ old = SelectObject(memory, brush);
        PatBlt(memory, x, 0, 16, 480, PATCOPY);
        SelectObject(memory, old);
        DeleteObject(brush);
    }
    // Deleting the context also releases bmptmp, which can be selected into only one memory
    // context at a time.
    DeleteDC(memory);
    InvalidateRect(ChldWnd->hWnd, nullptr, FALSE);
    Paint();
}

void BM_OvalDragPreviewStep(benchmark::State& state) {
    StartWithStripes();
    PressButton(toolOval);
    bench::SendToEditWindow(WM_LBUTTONDOWN, MK_LBUTTON, 320, 240);
    Paint();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        bench::SendToEditWindow(WM_MOUSEMOVE, MK_LBUTTON, wide ? 635 : 600, wide ? 475 : 450);
        Paint();
    }
    bench::SendToEditWindow(WM_LBUTTONUP, 0, 600, 450);
    Paint();
    RECT client;
    GetClientRect(ChldWnd->hWnd, &client);
    state.counters["window_width"] = client.right;
    state.counters["window_height"] = client.bottom;
    bench::EndProgram();
}
BENCHMARK(BM_OvalDragPreviewStep)->Unit(benchmark::kMicrosecond);

void BM_CommitFullCanvasOval(benchmark::State& state) {
    StartWithStripes();
    // Set after StartWithStripes, because StartProgram clears the shared variables.
    step = 32;
    PressButton(toolOval);
    for (auto _ : state) {
        // No mouse message is sent here: the state is written directly and the paint that follows
        // does the work. It is written afresh each turn, so every turn starts alike.
        rectFill = RECT{0, 0, 640, 480};
        markx = marky = 0;
        object = 1;
        const RECT view{0, 0, 639, 479};
        InvalidateRect(ChldWnd->hWnd, &view, FALSE);
        Paint();
    }
    bench::EndProgram();
}
BENCHMARK(BM_CommitFullCanvasOval)->Unit(benchmark::kMillisecond);

void BM_CommitPolygonOf49Vertices(benchmark::State& state) {
    StartWithStripes();
    step = 32;
    angle = 3;
    PressButton(toolPoly);
    for (auto _ : state) {
        // a star of 49 points about the window's middle, waiting for its centre
        for (int k = 0; k < 49; ++k) {
            const double r = k % 2 ? 120 : 230, t = k * 2 * 3.141592653589793 / 49;
            last[k] = POINT{static_cast<short>(320 + r * std::cos(t)),
                            static_cast<short>(240 + r * std::sin(t))};
        }
        last[49] = last[0];
        pnum = 49;
        markx = marky = 0;
        drawcenter = 1;
        bench::SendToEditWindow(WM_LBUTTONDOWN, MK_LBUTTON, 320, 240);
        Paint();
        bench::SendToEditWindow(WM_LBUTTONUP, 0, 320, 240);
    }
    if (pnum != 0) state.SkipWithError("the polygon was not committed");
    bench::EndProgram();
}
BENCHMARK(BM_CommitPolygonOf49Vertices)->Unit(benchmark::kMillisecond);

void BM_TextPreviewStep(benchmark::State& state) {
    StartWithStripes();
    PressButton(toolText);
    std::strcpy(TextString, "Kavelo in depth");
    drawtext = 1;
    bench::SendToEditWindow(WM_LBUTTONDOWN, MK_LBUTTON, 200, 200);
    Paint();
    if (drawtext != 2) state.SkipWithError("the text was not measured");
    bool right = false;
    for (auto _ : state) {
        right = !right;
        bench::SendToEditWindow(WM_MOUSEMOVE, MK_LBUTTON, right ? 260 : 240, right ? 215 : 205);
        Paint();
    }
    bench::SendToEditWindow(WM_LBUTTONUP, 0, 240, 205);
    Paint();
    bench::EndProgram();
}
BENCHMARK(BM_TextPreviewStep)->Unit(benchmark::kMicrosecond);

void BM_ScrollLineStep(benchmark::State& state) {
    StartWithStripes();
    // a main window that shows only part of the canvas
    MoveWindow(MainWnd->hWnd, 0, 0, 480, 400, TRUE);
    Paint();
    bool down = false;
    int lowest = 0;
    for (auto _ : state) {
        down = !down;
        SendMessage(ChldWnd->hWnd, WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
        Paint();
        lowest = std::max<int>(lowest, rely);
    }
    if (lowest == 0) state.SkipWithError("the view did not scroll");
    bench::EndProgram();
}
BENCHMARK(BM_ScrollLineStep)->Unit(benchmark::kMicrosecond);

// Closes the Options dialog once it has reached the screen.
void CloseOptionsOnceShown(HWND, UINT, UINT timer, DWORD) {
    for (HWND dialog : platform::seam::ShownWindowsOwnedBy(MainWnd->hWnd)) {
        if (dialog == hIntroDlg || platform::seam::PresentCount(dialog) == 0) continue;
        KillTimer(0, timer);
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
}

void BM_OptionsOpenPaintedClosed(benchmark::State& state) {
    bench::StartProgram();
    for (auto _ : state) {
        SetTimer(0, 0, 1, CloseOptionsOnceShown);
        SendMessage(MainWnd->hWnd, WM_COMMAND, IDM_OPTIONS, 0);
        Paint();
    }
    bench::EndProgram();
}
BENCHMARK(BM_OptionsOpenPaintedClosed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
