#pragma once
// .bmp files and packed DIBs made byte by byte for the image tests.
#include "platform/win16.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test {

// A file as a writer would lay it out; every field can be set wrong on purpose.
struct BmpFields {
    DWORD headerSize = 40; // 12 writes a core header, anything else an info header
    LONG width = 4;
    LONG height = 2;
    WORD planes = 1;
    WORD bits = 8;
    DWORD compression = BI_RGB;
    DWORD sizeImage = 0;
    DWORD colorsUsed = 0;
    std::vector<DWORD> masks;          // at offset 40: inside a longer header or after it
    std::optional<int> tableEntries;   // default: biClrUsed, else as the bit count needs
    int gap = 0;                       // bytes between the table and the pixels
    std::optional<DWORD> offBits;      // default: where the pixels are
    std::optional<std::string> pixels; // default: every byte of row r (file order) is r + 1
};

std::string BmpFile(const BmpFields& fields);

// The bytes of a row of `width` pixels of `bits` each, rounded up to 4.
std::uint64_t RowBytes(LONG width, WORD bits);

// A packed DIB in a new movable block: a 40-byte header, `colours` grey entries, and rows
// in which pixel byte x of row y is (x + 3y) mod 256.
HGLOBAL MakeDIB(LONG width, LONG height, WORD bits, int colours);

std::string BlockBytes(HGLOBAL mem);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

} // namespace test
