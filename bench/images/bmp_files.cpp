// Writing and reading the depth picture's .bmp file: 640 x 480 at 8 bits, 308278 bytes.
#include "images/file.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr LONG kWidth = 640, kHeight = 480;

HGLOBAL DepthPicture() {
    const DWORD size = 40 + 1024 + kWidth * kHeight;
    const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(dib));
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = kWidth;
    header.biHeight = kHeight;
    header.biPlanes = 1;
    header.biBitCount = 8;
    std::memcpy(bytes, &header, sizeof header);
    auto* table = reinterpret_cast<RGBQUAD*>(bytes + 40);
    for (int i = 0; i < 256; ++i)
        table[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
    for (DWORD i = 40 + 1024; i < size; ++i)
        bytes[i] = static_cast<BYTE>(i * 7);
    GlobalUnlock(dib);
    return dib;
}

std::string PicturePath() {
    return (std::filesystem::temp_directory_path() /
            ("kavelo-bench-" + std::to_string(getpid()) + ".bmp"))
        .string();
}

void BM_SaveDIB(benchmark::State& state) {
    const HGLOBAL dib = DepthPicture();
    const std::string path = PicturePath();
    for (auto _ : state)
        if (SaveDIB(dib, path.c_str()) != 0) state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * (14 + GlobalSize(dib)));
    DestroyDIB(dib);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDIB)->Unit(benchmark::kMicrosecond);

// Reads the file into a packed DIB and frees it, as "Open..." does, once a turn.
void ReadEachTurn(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        OFSTRUCT of;
        const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
        const HANDLE dib = ReadDIBFile(file);
        _lclose(file);
        if (dib == 0) state.SkipWithError("read failed");
        DestroyDIB(dib);
    }
}

void BM_ReadDIBFile(benchmark::State& state) {
    const HGLOBAL picture = DepthPicture();
    const std::string path = PicturePath();
    SaveDIB(picture, path.c_str());
    DestroyDIB(picture);
    ReadEachTurn(state, path);
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadDIBFile)->Unit(benchmark::kMicrosecond);

// An 8 x 4 picture followed by 1.5 GB (a sparse tail): the reader reads only what the
// headers announce, so this costs what the small picture costs. The process's peak memory
// shows that the tail never came in.
void BM_ReadSmallPictureBeforeAHugeTail(benchmark::State& state) {
    const std::string path = PicturePath();
    {
        const HGLOBAL picture = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + 1024 + 8 * 4);
        auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(picture));
        *header = BITMAPINFOHEADER{40, 8, 4, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
        GlobalUnlock(picture);
        SaveDIB(picture, path.c_str());
        DestroyDIB(picture);
    }
    std::filesystem::resize_file(path, 1536ull << 20);
    ReadEachTurn(state, path);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadSmallPictureBeforeAHugeTail)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
