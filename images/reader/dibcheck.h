#pragma once
// What the reader accepts of a .bmp file and where it finds each part. Every size that the
// headers announce is checked against the bytes that are there, in 64 bits, and only
// pictures that the drawing layer can make a bitmap of pass.
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <optional>

// The most bytes before the pixels that the checks look at: the longest info header, the
// three colour masks that may follow a 40-byte one, and a full colour table.
constexpr DWORD kDIBFrontMax = 124 + 3 * sizeof(DWORD) + 256 * sizeof(RGBQUAD);

// Where the parts of a DIB lie in the bytes after the file header.
struct DIBLayout {
    DWORD headerSize; // as stored: 12, 40, or a longer info header
    bool core;
    bool topDown;
    WORD bits;
    DWORD compression;
    std::uint64_t width;
    std::uint64_t rows;
    // Red, green and blue of a 16- or 32-bit pixel, from the header, after it, or the
    // format's own.
    DWORD masks[3];
    std::uint64_t tableAt;
    std::uint64_t tableBytes;
    std::uint64_t pixelsAt;
    std::uint64_t pixelBytes; // the RLE stream, or every stored row
    std::uint64_t rowBytes;   // one stored row, padded to 4 bytes
    // 16 and 32 bits reach the program as 24, without a table.
    bool Widened() const { return bits == 16 || bits == 32; }
};

// Measures the DIB whose first `frontSize` bytes are `front` (all of them, or kDIBFrontMax),
// in a file that holds `size` bytes after a file header whose bfOffBits is `offBits`.
// Nothing when the file is refused.
std::optional<DIBLayout> MeasureDIB(const BYTE* front, DWORD frontSize, std::uint64_t size,
                                    DWORD offBits);
