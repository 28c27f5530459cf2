// A whole print job of the stereogram: 640 x 480 dots at factors 4 x 4 onto a
// 300 dpi PDF page through the banded printer context, and how much memory the
// process needs on top of what it held before the first job.
#include "platform/printer/choice.h"
#include "platform/qt/application.h"
#include "printing/print.h"
#include "resources/dialogs.h"
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The process's peak before the first job: Qt and the layer started.
long startPeak = 0;

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A packed 1-bit DIB of 640 x 480 random dots, entry 0 black and 1 white.
HGLOBAL Stereogram() {
    constexpr int kStride = 80, kRows = 480;
    const DWORD size = sizeof(BITMAPINFOHEADER) + 8 + kStride * kRows;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(bytes);
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = 640;
    header->biHeight = kRows;
    header->biPlanes = 1;
    header->biBitCount = 1;
    BYTE* table = bytes + sizeof(BITMAPINFOHEADER);
    table[4] = table[5] = table[6] = 255;
    unsigned seed = 1;
    for (int i = 0; i < kStride * kRows; ++i) {
        seed = seed * 1103515245u + 12345u;
        table[8 + i] = static_cast<BYTE>(seed >> 16);
    }
    GlobalUnlock(block);
    return block;
}

void BM_PrintStereogramToPdf(benchmark::State& state) {
    const std::string file = QDir::tempPath().toStdString() + "/kavelo-bench-print.pdf";
    platform::printer::ChoosePrinter(
        platform::printer::PrinterChoice{"Print to File (PDF)", "PDF", "FILE:", file});
    const HGLOBAL dib = Stereogram();
    char name[] = "Stereogram";
    for (auto _ : state)
        if (PrintDIB(dib, 3, 4, 4, name) != 0) state.SkipWithError("the job failed");
    state.counters["peak_rss_MB"] = PeakKilobytes() / 1024.0;
    state.counters["job_peak_extra_MB"] = (PeakKilobytes() - startPeak) / 1024.0;
    GlobalFree(dib);
    std::remove(file.c_str());
    platform::printer::ChoosePrinter(std::nullopt);
}
BENCHMARK(BM_PrintStereogramToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::qt::Application app(argc, argv);
    // the job shows its progress dialog
    RegisterDialogs();
    BWCCRegister(0);
    startPeak = PeakKilobytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
