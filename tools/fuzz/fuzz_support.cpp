/*
 * Puts a fuzz input in a temporary file, runs a reader on it and aborts the process at the first
 * broken rule. ReadInput drives this: WriteInput makes the file, the reader passed in parses it,
 * and RequireSound measures the DIB before the caller gets it. A target must take the block count
 * first and destroy the DIB before RequireNothingLeft, or its own block counts as left behind.
 */
#include "tools/fuzz/fuzz_support.h"

#include "images/dibutil.h"
#include "images/file.h"
#include "platform/kernel/seam.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fuzz {

void Require(bool sound, const char* what) {
    if (!sound) {
        std::fprintf(stderr, "unsound: %s\n", what);
        std::abort();
    }
}

namespace {

// What every later step relies on: the measures of the packed DIB stay inside its block, and
// it is of a kind the program knows.
void RequireSound(HANDLE dib) {
    const DWORD size = GlobalSize(dib);
    auto* bytes = static_cast<LPSTR>(GlobalLock(dib));
    Require(bytes != nullptr, "the DIB cannot be locked");
    DWORD headerSize;
    Require(size >= sizeof headerSize, "no header size");
    std::memcpy(&headerSize, bytes, sizeof headerSize);
    if (size == 14 && headerSize == 0) { // a file of nothing but its header
        GlobalUnlock(dib);
        return;
    }
    Require(headerSize == 12 || headerSize == 40, "a header of another size");
    Require(size >= headerSize, "header past the block");
    const auto width = static_cast<LONG>(DIBWidth(bytes));
    const auto height = static_cast<LONG>(DIBHeight(bytes));
    // The product is taken in long long, so two large sides cannot overflow a 32-bit LONG.
    Require(width > 0 && width <= kMaxBitmapSide && height > 0 && height <= kMaxBitmapSide &&
                static_cast<long long>(width) * height <= kMaxBitmapPixels,
            "dimensions");
    WORD bits;
    DWORD compression = BI_RGB, imageSize = 0;
    if (headerSize == 40) {
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
        bits = header->biBitCount;
        compression = header->biCompression;
        imageSize = header->biSizeImage;
        Require(header->biPlanes == 1, "planes");
    } else {
        bits = reinterpret_cast<const BITMAPCOREHEADER*>(bytes)->bcBitCount;
    }
    Require(bits == 1 || bits == 4 || bits == 8 || bits == 24, "bit count");
    const std::uint64_t rowBytes = DibRowBytes(std::size_t(width), std::size_t(bits));
    // Uncompressed rows have a computable length: 5 pixels of 24 bits fill 15 bytes, padded to 16,
    // so 3 rows take 48. Compressed rows do not, so the header's own count is used.
    const std::uint64_t pixels = compression == BI_RGB ? rowBytes * height : imageSize;
    const std::uint64_t pixelsAt = static_cast<std::uint64_t>(FindDIBBits(bytes) - bytes);
    Require(pixelsAt + pixels <= size, "pixel rows past the block");
    GlobalUnlock(dib);
}

} // namespace

std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& extension) {
    const std::filesystem::path folder = std::filesystem::exists("/dev/shm")
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    // The process id keeps parallel runs apart; within one process each input with the same
    // extension overwrites the last.
    const std::string path =
        (folder / ("kavelo-fuzz-" + std::to_string(getpid()) + extension)).string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    Require(out != nullptr, "the input cannot be written");
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    return path;
}

HANDLE ReadInput(const std::uint8_t* data, std::size_t size, HANDLE (*read)(HFILE)) {
    const std::string path = WriteInput(data, size, ".bmp");
    OFSTRUCT of;
    const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
    Require(file != HFILE_ERROR, "the input cannot be opened");
    const HANDLE dib = read(file);
    _lclose(file);
    // Closed and removed before the check, so an abort in RequireSound leaves no input file.
    std::remove(path.c_str());
    if (dib != 0) RequireSound(dib);
    return dib;
}

void RequireNothingLeft(int blocks) {
    // Equality also catches a block freed that was held before the run.
    Require(platform::seam::GlobalBlocksInUse() == blocks, "a block was left behind");
    Require(platform::seam::FilesOpen() == 0, "a file was left open");
}

} // namespace fuzz
