// Text output: the progress bar's centred percentage (seen before and new), a
// line of the text tool's font, and measuring it.
#include "platform/win16.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

// A memory context holding a 200 x 20 bitmap, the size of the progress bar.
struct Strip {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(200, 20, 1, 8, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ~Strip() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

void BM_DrawTextPercent(benchmark::State& state) {
    Strip strip;
    SetTextColor(strip.dc, RGB(0, 0, 0));
    SetBkMode(strip.dc, TRANSPARENT);
    RECT client{0, 0, 200, 20};
    int percent = 0;
    char text[8];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%d%%", percent);
        percent = (percent + 1) % 101;
        DrawText(strip.dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
BENCHMARK(BM_DrawTextPercent)->Unit(benchmark::kMicrosecond);

// A text the font has not drawn before, as each percentage is in a first run.
void BM_DrawTextFirstTime(benchmark::State& state) {
    Strip strip;
    SetBkMode(strip.dc, TRANSPARENT);
    RECT client{0, 0, 200, 20};
    unsigned serial = 1000000;
    char text[16];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%u%%", serial++);
        DrawText(strip.dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
BENCHMARK(BM_DrawTextFirstTime)->Unit(benchmark::kMicrosecond);

HFONT TextToolFont() {
    LOGFONT lf{};
    lf.lfHeight = 26;
    lf.lfWidth = 10;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return CreateFontIndirect(&lf);
}

void BM_TextOut(benchmark::State& state) {
    Strip strip;
    const HFONT font = TextToolFont();
    const HGDIOBJ old = SelectObject(strip.dc, font);
    for (auto _ : state)
        TextOut(strip.dc, 2, 0, "Depth 3D", 8);
    SelectObject(strip.dc, old);
    DeleteObject(font);
}
BENCHMARK(BM_TextOut)->Unit(benchmark::kMicrosecond);

void BM_GetTextExtent(benchmark::State& state) {
    Strip strip;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextExtent(strip.dc, "100%", 4));
}
BENCHMARK(BM_GetTextExtent)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Fonts need the window system's font database; the offscreen one serves.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
