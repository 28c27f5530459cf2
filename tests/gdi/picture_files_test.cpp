// The layer's picture-file calls: a packed DIB written as PNG and read back, and what the
// reader refuses.
#include "dib_block.h"
#include "platform/win16.h"
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Passes packed DIBs and picture files, built as byte strings, through EncodeDIBAsPNG and
// DecodePictureDIB. Block copies a string into a global memory block for a call and Bytes copies a
// result out, so the tests compare plain strings and vectors. Good input goes to PNG and back to
// 24-bit rows; bad input must give a 0 handle. The calls leave their input block to the caller, so
// the tests free both it and the block returned.
HGLOBAL Block(const std::string& bytes) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Copies the full GlobalSize, zeros included, while the block is locked, so the string outlives
// the block.
std::string Bytes(HGLOBAL block) {
    const auto* p = static_cast<const char*>(GlobalLock(block));
    std::string bytes(p, GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// A packed DIB with an info header, its table and rows given bottom-up.
std::string Dib(int width, int height, WORD bits, const std::vector<RGBQUAD>& table,
                const std::vector<BYTE>& rows, DWORD compression = BI_RGB) {
    const DibBytes dib =
        DibBytes::Info(width, height, bits, compression, table, static_cast<DWORD>(rows.size()))
            .Pixels(rows);
    return {dib.bytes.begin(), dib.bytes.end()};
}

// The 24-bit rows (bottom-up, blue, green, red) that the reader gives for the bytes.
std::vector<BYTE> ReadBack(const std::string& file, int* width, int* height) {
    const HGLOBAL bytes = Block(file);
    const HGLOBAL dib = DecodePictureDIB(bytes);
    GlobalFree(bytes);
    // A refusal gives no rows and leaves width and height as the caller set them.
    if (dib == 0) return {};
    const std::string read = Bytes(dib);
    GlobalFree(dib);
    BITMAPINFOHEADER header;
    // Copied out because the string's bytes need not be aligned for a header.
    std::memcpy(&header, read.data(), sizeof header);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biSize, sizeof header);
    *width = header.biWidth;
    *height = header.biHeight;
    // A 24-bit DIB has no colour table, so the rows follow the header directly.
    return {read.begin() + sizeof header, read.end()};
}

TEST(PictureFiles, ADibWrittenAsPngReadsBackWithItsColours) {
    const std::vector<RGBQUAD> greys = {{0, 0, 0, 0}, {255, 255, 255, 0}, {90, 90, 90, 0}};
    const std::vector<RGBQUAD> colours = {{10, 20, 30, 0}, {200, 100, 50, 0}, {1, 2, 3, 0}};
    const struct {
        const char* name;
        std::string dib;
        // The depth expected follows the size of the table, not the colours in use: the RLE case
        // shows one colour, but its table of three still means 8.
        int pngDepth;
        // Blue, green, red, each row padded to 4 bytes: two pixels take 6 bytes and 2 zeros.
        std::vector<BYTE> rows; // as the reader gives them back
    } cases[] = {
        // 3 x 2 at one bit: rows of 4 bytes, MSB first; bottom row 1 0 1, top row 0 1 1.
        {"1 bit",
         Dib(3, 2, 1, {greys[0], greys[1]}, {0xA0, 0, 0, 0, 0x60, 0, 0, 0}),
         1,
         {255, 255, 255, 0,   0,   0,   255, 255, 255, 0, 0, 0,
          0,   0,   0,   255, 255, 255, 255, 255, 255, 0, 0, 0}},
        {"4 bits", Dib(2, 1, 4, greys, {0x21, 0, 0, 0}), 8, {90, 90, 90, 255, 255, 255, 0, 0}},
        {"8 bits", Dib(2, 1, 8, colours, {1, 2, 0, 0}), 8, {200, 100, 50, 1, 2, 3, 0, 0}},
        {"8 bits of two colours",
         Dib(2, 1, 8, {colours[0], colours[1]}, {1, 0, 0, 0}),
         1,
         {200, 100, 50, 10, 20, 30, 0, 0}},
        {"8 bits RLE",
         Dib(2, 1, 8, colours, {2, 1, 0, 1}, BI_RLE8),
         8,
         {200, 100, 50, 200, 100, 50, 0, 0}},
        {"24 bits", Dib(1, 2, 24, {}, {1, 2, 3, 0, 4, 5, 6, 0}), 8, {1, 2, 3, 0, 4, 5, 6, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HGLOBAL dib = Block(c.dib);
        const HGLOBAL png = EncodeDIBAsPNG(dib);
        GlobalFree(dib);
        ASSERT_NE(png, 0);
        const std::string file = Bytes(png);
        GlobalFree(png);
        // Starts at 1 because the signature's first byte is not a letter.
        ASSERT_EQ(file.substr(1, 3), "PNG");
        // The bit depth follows the signature (8 bytes), the chunk's length and type (4 each), and
        // the width and height (4 each), which makes offset 24.
        EXPECT_EQ(static_cast<unsigned char>(file[24]), c.pngDepth);
        int width = 0, height = 0;
        EXPECT_EQ(ReadBack(file, &width, &height), c.rows);
    }
}

// The CRC-32 that PNG chunks carry, worked out a bit at a time from the low end, starting from all
// ones and inverted at the end.
std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // Without the cast, a negative char would be sign-extended and upset the upper 24 bits.
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// The start of an 8-bit grey PNG of the given size: its signature and a whole IHDR chunk,
// which tells the size before any pixel.
std::string PngHeaderOf(std::uint32_t width, std::uint32_t height) {
    // PNG numbers are big-endian: 13 is written as 0, 0, 0, 13.
    auto word = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>(v >> shift));
    };
    // Kept apart from the length because the checksum covers the type and data alone.
    std::string chunk = "IHDR";
    word(chunk, width);
    word(chunk, height);
    // The explicit length keeps the zeros, which would otherwise end the string.
    chunk += std::string("\x08\x00\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The length counts data without the type: 4 + 4 + 5 bytes.
    word(png, 13);
    png += chunk;
    word(png, Crc(chunk));
    return png;
}

TEST(PictureFiles, TheReaderRefusesWhatHoldsNoPictureOrTooLargeOne) {
    // The size limits are tried separately: 40000 fails by width alone, while 5000 x 5000 has
    // modest sides but 25 million pixels. The netpbm width of 32768 is one more than a signed
    // 16-bit number holds.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"words", "no picture here at all"},
        {"one byte", "P"},
        {"a PNG header alone", PngHeaderOf(4, 4)},
        {"wider than a bitmap may be", PngHeaderOf(40000, 1)},
        {"more pixels than a bitmap may hold", PngHeaderOf(5000, 5000)},
        {"netpbm without its pixels", "P5 3000 3000 255\n"},
        {"netpbm larger than a bitmap", "P5 32768 2 255\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HGLOBAL bytes = Block(c.bytes);
        EXPECT_EQ(DecodePictureDIB(bytes), 0);
        GlobalFree(bytes);
    }
    // A 0 handle must be answered with 0 as well.
    EXPECT_EQ(DecodePictureDIB(0), 0);
    EXPECT_EQ(EncodeDIBAsPNG(0), 0);
}

TEST(PictureFiles, TheWriterRefusesADibTheDibCallsWould) {
    const std::vector<RGBQUAD> table = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    // The first DIB needs 64 bytes of rows and has 4; the last keeps 20 bytes of a 40-byte header.
    const struct {
        const char* name;
        std::string dib;
    } cases[] = {
        {"rows past the block", Dib(8, 8, 8, table, {0, 0, 0, 0})},
        {"no width", Dib(0, 1, 8, table, {0, 0, 0, 0})},
        {"a header cut short", Dib(1, 1, 24, {}, {0, 0, 0, 0}).substr(0, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HGLOBAL dib = Block(c.dib);
        EXPECT_EQ(EncodeDIBAsPNG(dib), 0);
        GlobalFree(dib);
    }
}

} // namespace
