// Writing and reading the depth picture's .bmp file: 640 x 480 at 8 bits, 308278 bytes.
#include "images/file.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <string>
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

void BM_ReadDIBFile(benchmark::State& state) {
    const HGLOBAL picture = DepthPicture();
    const std::string path = PicturePath();
    SaveDIB(picture, path.c_str());
    DestroyDIB(picture);
    for (auto _ : state) {
        OFSTRUCT of;
        const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
        const HANDLE dib = ReadDIBFile(file);
        _lclose(file);
        if (dib == 0) state.SkipWithError("read failed");
        DestroyDIB(dib);
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadDIBFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
