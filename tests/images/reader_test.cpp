/*
 * Checks which .bmp files ReadDIBFile turns into a packed DIB and what bytes the block then holds.
 * Files are built from BmpFields, written to a temporary folder and opened as handles, and the
 * outcome is compared with bytes taken from the builder's own output or spelled out by hand. The
 * fixture's Read makes that round trip. Two tests open the file themselves, one to set a memory
 * limit and a transfer log around the read, the other to keep the DIB handle. A DIB taken over
 * unchanged is the file without its 14-byte file header, followed by 14 zero bytes.
 */
#include "bmp_builder.h"
#include "images/dibutil.h"
#include "images/file.h"
#include "images/reader/dibcheck.h"
#include "platform/kernel/seam.h"
#include "temp_dir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using test::BmpFields;
using test::BmpFile;

// ReadDIBFile takes an open handle, so the bytes go through a real file. The checks inside Read
// are EXPECTs: a failed one marks the test but still lets the handle be closed and the block be
// freed.
class Reader : public testing::Test {
  protected:
    // The block that ReadDIBFile makes of these file bytes, as bytes; nothing when refused.
    std::optional<std::string> Read(const std::string& bytes) {
        const std::string path = dir_.File("in.bmp");
        test::WriteWholeFile(path, bytes);
        // Counted before the read, so that a refusal can be compared with it: a block allocated
        // before the fault in the file was noticed must have been freed again.
        const int blocks = platform::seam::GlobalBlocksInUse();
        OFSTRUCT of;
        const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
        EXPECT_NE(file, HFILE_ERROR);
        const HANDLE dib = ReadDIBFile(file);
        _lclose(file);
        if (dib == 0) {
            EXPECT_EQ(platform::seam::GlobalBlocksInUse(), blocks) << "a refusal left a block";
            return std::nullopt;
        }
        // GlobalUnlock returns 0 when no lock remains. A block that still carried two locks would
        // give a nonzero count here.
        EXPECT_EQ(GlobalUnlock(dib), 0) << "the DIB comes back unlocked";
        // The bytes are copied out before DestroyDIB, so the caller gets a string and owns no
        // handle.
        std::string result = test::BlockBytes(dib);
        DestroyDIB(dib);
        return result;
    }

    test::TempDir dir_;
};

// Takes bytes off the end. The callers often write the drop as size minus what is to stay:
// good.size() - 16 leaves 16 bytes. A drop larger than the string would wrap round and keep the
// whole of it.
std::string Cut(std::string bytes, std::size_t drop) {
    return bytes.substr(0, bytes.size() - drop);
}

// Starts from the default file of 4 x 2 pixels at 8 bits and changes only what a case is about.
// The parameter is a plain function pointer, so the lambdas passed in cannot capture anything.
BmpFields With(void (*change)(BmpFields&)) {
    BmpFields fields;
    change(fields);
    return fields;
}

// The default file is 14 + 40 + 1024 + 8 = 1086 bytes, and the cuts are counted from that: they
// leave 2 bytes of the info header, 30 bytes of it, 500 bytes of the table, or all but the last
// pixel byte. Cases with empty pixels keep the file small where the header claims a huge or
// impossible picture.
TEST_F(Reader, RefusesMalformedFiles) {
    const std::string good = BmpFile({});
    std::string wrongSignature = good;
    wrongSignature[1] = 'A';
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"13 bytes", std::string("BM") + std::string(11, '\0')},
        {"another signature", wrongSignature},
        {"part of a header size", Cut(BmpFile({}), good.size() - 16)},
        {"header cut short", Cut(good, good.size() - 14 - 30)},
        {"colour table cut short", Cut(good, 8 + 1024 - 500)},
        {"pixels one byte short", Cut(good, 1)},
        {"width 32768", BmpFile(With([](BmpFields& s) { s.width = 32768; }))},
        {"height 32768", BmpFile(With([](BmpFields& s) { s.height = 32768; }))},
        {"height -32768", BmpFile(With([](BmpFields& s) { s.height = -32768; }))},
        {"height of the lowest number",
         BmpFile(With([](BmpFields& s) { s.height = INT32_MIN, s.pixels = ""; }))},
        {"width 0", BmpFile(With([](BmpFields& s) { s.width = 0; }))},
        {"height 0", BmpFile(With([](BmpFields& s) { s.height = 0; }))},
        {"negative width", BmpFile(With([](BmpFields& s) { s.width = -4, s.pixels = ""; }))},
        {"more pixels than the largest bitmap",
         BmpFile(With([](BmpFields& s) { s.width = 4097, s.height = 4096, s.pixels = ""; }))},
        {"two planes", BmpFile(With([](BmpFields& s) { s.planes = 2; }))},
        {"a core header of two planes",
         BmpFile(With([](BmpFields& s) { s.headerSize = 12, s.planes = 2; }))},
        {"core header of 32768 pixels",
         BmpFile(With([](BmpFields& s) { s.headerSize = 12, s.width = 32768, s.pixels = ""; }))},
        {"bit fields", BmpFile(With([](BmpFields& s) { s.compression = 3; }))},
        {"RLE8 at 4 bits",
         BmpFile(With([](BmpFields& s) { s.compression = BI_RLE8, s.bits = 4, s.sizeImage = 8; }))},
        {"RLE4 at 8 bits",
         BmpFile(With([](BmpFields& s) { s.compression = BI_RLE4, s.sizeImage = 8; }))},
        {"RLE8 without its size", BmpFile(With([](BmpFields& s) { s.compression = BI_RLE8; }))},
        {"RLE8 larger than the file",
         BmpFile(With([](BmpFields& s) { s.compression = BI_RLE8, s.sizeImage = 9; }))},
        {"RLE8 top-down", BmpFile(With([](BmpFields& s) {
             // The size of 8 agrees with the two rows of 4 bytes, so only the negative height is
             // left as a ground for refusal.
             s.compression = BI_RLE8, s.height = -2, s.sizeImage = 8;
         }))},
        {"2 bits", BmpFile(With([](BmpFields& s) { s.bits = 2; }))},
        {"a core header at 16 bits",
         BmpFile(With([](BmpFields& s) { s.headerSize = 12, s.bits = 16; }))},
        {"a core header at 32 bits",
         BmpFile(With([](BmpFields& s) { s.headerSize = 12, s.bits = 32; }))},
        {"bit fields at 24 bits", BmpFile(With([](BmpFields& s) {
             // The masks are well formed and present; it is the pairing of bit fields with 24 bits
             // that must be refused.
             s.bits = 24, s.compression = BI_BITFIELDS, s.masks = {0xFF, 0xFF00, 0xFF0000};
         }))},
        {"bit fields without their masks", BmpFile(With([](BmpFields& s) {
             // Neither masks nor pixels are given, so the file has nothing where the three masks
             // should be read.
             s.bits = 16, s.compression = BI_BITFIELDS, s.width = 1, s.height = 1, s.pixels = "";
         }))},
        {"16 bits, rows cut short", Cut(BmpFile(With([](BmpFields& s) { s.bits = 16; })), 1)},
        {"JPEG", BmpFile(With([](BmpFields& s) { s.bits = 24, s.compression = 4; }))},
        {"header size 0", BmpFile(With([](BmpFields& s) { s.headerSize = 0; }))},
        {"header size 20", BmpFile(With([](BmpFields& s) { s.headerSize = 20; }))},
        {"header size 41", BmpFile(With([](BmpFields& s) { s.headerSize = 41; }))},
        {"header size 2^32 - 1", BmpFile(With([](BmpFields& s) { s.headerSize = 0xFFFFFFFF; }))},
        {"257 colours", BmpFile(With([](BmpFields& s) { s.colorsUsed = 257; }))},
        {"2^32 - 1 colours",
         BmpFile(With([](BmpFields& s) { s.colorsUsed = 0xFFFFFFFF, s.tableEntries = 0; }))},
        {"pixels after the gap cut short",
         Cut(BmpFile(With([](BmpFields& s) { s.gap = 100; })), 1)},
        {"a core table cut short", Cut(BmpFile(With([](BmpFields& s) { s.headerSize = 12; })), 9)},
        {"24 bits, 32767 x 2048, in a small file", BmpFile(With([](BmpFields& s) {
             // Both sides fit in 32767, but rows of 32767 * 3 = 98301 bytes, padded to 98304,
             // would need 201326592 bytes in all, and the file holds none of them.
             s.bits = 24, s.width = 32767, s.height = 2048, s.pixels = "";
         }))},
    };
    // Read has closed its own handle by the time it returns, so an open file counted here would be
    // one that the reader left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.bytes).has_value());
        EXPECT_EQ(platform::seam::FilesOpen(), 0);
    }
}

// The border between two refusals above: 13 bytes are too few and 16 bytes break off inside the
// next header, but exactly 14 are accepted. Nothing follows the file header, so only the spare
// bytes remain.
TEST_F(Reader, FileOfJustTheHeaderGivesFourteenZeroBytes) {
    std::string header = BmpFile({}).substr(0, 14);
    EXPECT_EQ(Read(header), std::string(14, '\0'));
}

TEST_F(Reader, PlainFilesComeBackAsTheyStandWithSpareBytes) {
    const BmpFields variants[] = {
        {},
        With([](BmpFields& s) { s.headerSize = 12, s.bits = 4, s.width = 5; }),
        With([](BmpFields& s) { s.bits = 24, s.colorsUsed = 3; }),
        With([](BmpFields& s) { s.bits = 1, s.width = 33; }),
        With([](BmpFields& s) {
            // The length is given because the literal holds zero bytes, at the first of which a
            // string made from the pointer alone would end. It equals sizeImage, which is what
            // tells the reader how much compressed data there is.
            s.compression = BI_RLE8, s.sizeImage = 6, s.pixels = std::string("\2\7\0\1\0\0", 6);
        }),
        // bfOffBits that points into the table or past the file is not used.
        With([](BmpFields& s) { s.offBits = 14 + 40 + 3; }),
        With([](BmpFields& s) { s.offBits = 0xFFFFFFF0; }),
    };
    for (const BmpFields& fields : variants) {
        SCOPED_TRACE(testing::Message()
                     << fields.headerSize << " " << fields.bits << " bits, compression "
                     << fields.compression << ", bfOffBits " << fields.offBits.value_or(0));
        const std::string file = BmpFile(fields);
        // The first 14 bytes are cut off before comparing, so a strange bfOffBits does not show in
        // the expected block. If the reader had followed it, the pixels would come from the wrong
        // place or the file would be refused.
        EXPECT_EQ(Read(file), file.substr(14) + std::string(14, '\0'));
    }
}

// The size comes from the headers and not from the file length: the seven extra bytes must neither
// appear before the spare bytes nor replace them.
TEST_F(Reader, BytesAfterThePixelsAreNotRead) {
    const std::string file = BmpFile({});
    EXPECT_EQ(Read(file + "trailer"), file.substr(14) + std::string(14, '\0'));
}

// The headers tell what to read: a small picture before a long tail is read without the
// tail, in memory or from the disk.
TEST_F(Reader, ASmallPictureBeforeAHugeTailReadsOnlyThePicture) {
    const std::string path = dir_.File("tail.bmp");
    // 8 x 4 pixels at 8 bits, so the pixels are 32 bytes, the last term of the bound checked at
    // the end.
    const std::string picture = BmpFile(With([](BmpFields& s) { s.width = 8, s.height = 4; }));
    test::WriteWholeFile(path, picture);
    ASSERT_EQ(truncate(path.c_str(), 1536LL << 20), 0); // a sparse tail of 1.5 GB
    // A limit of 1 MB lies far above the picture and far below the tail, so a block sized by the
    // file length could not be allocated.
    platform::seam::SetGlobalMemoryLimit(1 << 20);
    std::vector<UINT> transfers;
    platform::seam::LogTransfers(&transfers);
    OFSTRUCT of;
    const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
    const HANDLE dib = ReadDIBFile(file);
    _lclose(file);
    // Both hooks are taken back before the first ASSERT after the read. A failing ASSERT returns
    // at once, and would otherwise leave later tests with the limit and with a log pointing to a
    // vector that is gone.
    platform::seam::LogTransfers(nullptr);
    platform::seam::SetGlobalMemoryLimit(0);
    ASSERT_NE(dib, 0);
    EXPECT_EQ(test::BlockBytes(dib), picture.substr(14) + std::string(14, '\0'));
    DestroyDIB(dib);
    // Summed in 64 bits, since a reader that went through the whole tail would move more than 1.6
    // thousand million bytes.
    std::uint64_t moved = 0;
    for (UINT count : transfers)
        moved += count;
    // The allowance is the 14-byte file header, kDIBFrontMax for what lies before the pixels, and
    // the 32 pixel bytes.
    EXPECT_LE(moved, 14u + kDIBFrontMax + 32u);
}

// The packed DIB of a 4 x 2, 8-bit file with the builder's table and rows, as the program
// keeps it: a 40-byte header, then the table, then the rows bottom-up, then 14 spare bytes.
std::string Expected(const std::string& plainFile, bool flipped) {
    std::string dib = plainFile.substr(14);
    if (flipped) {
        // Fits only two rows of 4 bytes. The DIB has 40 + 1024 + 8 = 1072 bytes, so the last row
        // starts at 1068 and changes places with the one at 1064.
        const std::size_t rows = dib.size() - 4;
        std::swap_ranges(dib.begin() + rows, dib.end(), dib.begin() + rows - 4);
    }
    return dib + std::string(14, '\0');
}

TEST_F(Reader, TodaysVariantsBecomeTheProgramsPackedDIB) {
    const std::string plain = BmpFile({});
    // These headers are longer than the 40 bytes the program keeps. The result must equal that of
    // the 40-byte file, so the extra bytes go and the stored header size changes with them.
    for (DWORD size : {52u, 56u, 64u, 108u, 124u}) {
        SCOPED_TRACE(size);
        BmpFields fields;
        fields.headerSize = size;
        EXPECT_EQ(Read(BmpFile(fields)), Expected(plain, false));
    }
    {
        SCOPED_TRACE("top-down rows");
        const std::string dib = *Read(BmpFile(With([](BmpFields& s) { s.height = -2; })));
        EXPECT_EQ(dib, Expected(plain, true));
        // The height is at byte 8, after the header size and the width. It must come out positive,
        // because the rows have been turned and a height of -2 would have them read upside down.
        LONG height;
        std::memcpy(&height, dib.data() + 8, 4);
        EXPECT_EQ(height, 2);
    }
    {
        SCOPED_TRACE("top-down rows under a 124-byte header");
        EXPECT_EQ(Read(BmpFile(With([](BmpFields& s) { s.headerSize = 124, s.height = -2; }))),
                  Expected(plain, true));
    }
    {
        SCOPED_TRACE("pixels after a gap");
        // The expected DIB has no gap: the table is followed directly by the rows, so the reader
        // has to find the pixels through bfOffBits and close them up.
        EXPECT_EQ(Read(BmpFile(With([](BmpFields& s) { s.gap = 100; }))), Expected(plain, false));
    }
    {
        SCOPED_TRACE("a core header with a gap keeps its kind");
        // The result is compared with the same file built without a gap, so the 12-byte header
        // must stay and not grow into a 40-byte one.
        const BmpFields core = With([](BmpFields& s) { s.headerSize = 12, s.bits = 1; });
        BmpFields gapped = core;
        gapped.gap = 3;
        EXPECT_EQ(Read(BmpFile(gapped)), BmpFile(core).substr(14) + std::string(14, '\0'));
    }
}

// Five rows make the turn more than one swap: two pairs change places and the middle row stays.
// The builder fills the file's rows with 1 to 5 from the top, so the bottom-up result must start
// with 5 and end with 1.
TEST_F(Reader, TopDownRowsOfALargerPictureTurn) {
    BmpFields fields;
    fields.bits = 24;
    fields.width = 3; // rows of 9 bytes padded to 12
    fields.height = -5;
    const std::string dib = *Read(BmpFile(fields));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(dib[40 + row * 12], static_cast<char>(5 - row)) << row;
}

// Little-endian bytes of 16- or 32-bit pixels, as a row of a file.
std::string Pixels(std::initializer_list<DWORD> values, int bytes) {
    // Copies the low bytes of the DWORD as they lie in memory, which gives file order on a
    // little-endian machine: 0x7C00 at 2 bytes becomes 00 7C. No padding is added; two pixels of 2
    // or 4 bytes already fill a multiple of 4.
    std::string row;
    for (DWORD value : values)
        row.append(reinterpret_cast<const char*>(&value), bytes);
    return row;
}

// 16- and 32-bit pixels reach the program as 24-bit ones without a table: each channel's
// bits repeated to fill 8 bits, whatever order the masks give, the rest of a pixel dropped.
TEST_F(Reader, SixteenAndThirtyTwoBitPixelsBecomeTwentyFourBitOnes) {
    const struct {
        const char* what;
        BmpFields fields;
        std::string rows; // expected: blue, green, red a pixel, bottom row first, padded to 4
    } cases[] = {
        {"16 bits", With([](BmpFields& s) {
             // Five bits a channel. In 0x0001 blue is 00001, repeated to 00001000 = 0x08; in
             // 0x4210 each channel is 10000, repeated to 10000100 = 0x84.
             s.bits = 16, s.pixels = Pixels({0x7FFF, 0x7C00, 0x0001, 0x4210}, 2);
         }),
         std::string("\xFF\xFF\xFF\x00\x00\xFF\0\0\x08\x00\x00\x84\x84\x84\0\0", 16)},
        {"16 bits, masks after a 40-byte header", With([](BmpFields& s) {
             // Green has six bits here: 0x0020 is 000001, giving 00000100 = 0x04, and 0x8410 has
             // green 100000, giving 10000010 = 0x82 beside 0x84 for the five-bit channels.
             s.bits = 16, s.compression = BI_BITFIELDS, s.masks = {0xF800, 0x07E0, 0x001F};
             s.pixels = Pixels({0xFFFF, 0x07E0, 0x0020, 0x8410}, 2);
         }),
         std::string("\xFF\xFF\xFF\x00\xFF\x00\0\0\x00\x04\x00\x84\x82\x84\0\0", 16)},
        {"16 bits, masks in a 124-byte header", With([](BmpFields& s) {
             s.headerSize = 124, s.bits = 16, s.compression = BI_BITFIELDS;
             s.masks = {0xF800, 0x07E0, 0x001F};
             s.pixels = Pixels({0xFFFF, 0x07E0, 0x0020, 0x8410}, 2);
         }),
         std::string("\xFF\xFF\xFF\x00\xFF\x00\0\0\x00\x04\x00\x84\x82\x84\0\0", 16)},
        {"16 bits and a table of their own", With([](BmpFields& s) {
             // The table has to be stepped over to reach the pixels and then dropped, so the
             // result is that of the first case.
             s.bits = 16, s.colorsUsed = 2, s.pixels = Pixels({0x7FFF, 0x7C00, 0x0001, 0x4210}, 2);
         }),
         std::string("\xFF\xFF\xFF\x00\x00\xFF\0\0\x08\x00\x00\x84\x84\x84\0\0", 16)},
        {"32 bits with alpha", With([](BmpFields& s) {
             // Without masks the low byte is blue: 0x80030201 gives 01 02 03, and the top byte
             // 0x80 is dropped.
             s.bits = 32, s.pixels = Pixels({0x80030201, 0xFF060504, 0x00090807, 0x7F0C0B0A}, 4);
         }),
         std::string("\x01\x02\x03\x04\x05\x06\0\0\x07\x08\x09\x0A\x0B\x0C\0\0", 16)},
        {"32 bits, red in the low byte", With([](BmpFields& s) {
             // With red lowest, 0x631E140A has red 0A, green 14 and blue 1E, and is stored as 1E
             // 14 0A.
             s.bits = 32, s.compression = BI_BITFIELDS, s.masks = {0xFF, 0xFF00, 0xFF0000};
             s.pixels = Pixels({0x631E140A, 0, 0x00FFFFFF, 0x000000FF}, 4);
         }),
         std::string("\x1E\x14\x0A\x00\x00\x00\0\0\xFF\xFF\xFF\x00\x00\xFF\0\0", 16)},
        {"32 bits, 10 bits a channel", With([](BmpFields& s) {
             // Channels wider than 8 bits keep their top 8: blue 0x201 is 1000000001 and becomes
             // 10000000 = 0x80.
             s.bits = 32, s.compression = BI_BITFIELDS;
             s.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
             s.pixels = Pixels({0x3FFFFFFF, 0x20000000, 0x00080000, 0x00000201}, 4);
         }),
         std::string("\xFF\xFF\xFF\x00\x00\x80\0\0\x00\x80\x00\x80\x00\x00\0\0", 16)},
        {"32 bits, top-down", With([](BmpFields& s) {
             s.bits = 32, s.height = -2;
             s.pixels = Pixels({0x00090807, 0x000C0B0A, 0x00030201, 0x00060504}, 4);
         }),
         std::string("\x01\x02\x03\x04\x05\x06\0\0\x07\x08\x09\x0A\x0B\x0C\0\0", 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BmpFields fields = c.fields;
        // Set here for all cases: the four pixels in each list make two rows of two.
        fields.width = 2;
        const std::optional<std::string> dib = Read(BmpFile(fields));
        ASSERT_TRUE(dib.has_value());
        BITMAPINFOHEADER header;
        std::memcpy(&header, dib->data(), sizeof header);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, 2);
        EXPECT_EQ(header.biHeight, 2);
        EXPECT_EQ(header.biBitCount, 24);
        EXPECT_EQ(header.biCompression, BI_RGB);
        // Two pixels of 3 bytes are padded from 6 to 8, and two such rows make 16.
        EXPECT_EQ(header.biSizeImage, 16u);
        EXPECT_EQ(header.biClrUsed, 0u);
        EXPECT_EQ(dib->substr(40), c.rows + std::string(14, '\0'));
    }
}

// The reader takes only what the drawing layer can make a bitmap of, and all of that: each
// picture it accepts at the limits becomes a bitmap of its own size.
TEST_F(Reader, WhatItAcceptsBecomesABitmap) {
    const struct {
        const char* what;
        BmpFields fields;
    } cases[] = {
        {"32767 x 1", With([](BmpFields& s) { s.bits = 1, s.width = 32767, s.height = 1; })},
        {"1 x 32767", With([](BmpFields& s) { s.bits = 1, s.width = 1, s.height = 32767; })},
        {"4096 x 4096, the most pixels",
         With([](BmpFields& s) { s.bits = 1, s.width = 4096, s.height = 4096; })},
        {"a core header of 32767 x 1",
         With([](BmpFields& s) { s.headerSize = 12, s.bits = 1, s.width = 32767, s.height = 1; })},
        {"32 bits", With([](BmpFields& s) { s.bits = 32; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Read would hand back bytes and destroy the block, but DIBToBitmap needs the handle, so
        // the steps are repeated here.
        const std::string path = dir_.File("limit.bmp");
        test::WriteWholeFile(path, BmpFile(c.fields));
        OFSTRUCT of;
        const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
        const HANDLE dib = ReadDIBFile(file);
        _lclose(file);
        ASSERT_NE(dib, 0);
        // The accepted sizes sit right beside the refused ones: 32767 against 32768 a side, and
        // 4096 x 4096 against 4097 x 4096.
        const HBITMAP bitmap = DIBToBitmap(dib, 0);
        ASSERT_NE(bitmap, 0);
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.fields.width);
        EXPECT_EQ(info.bmHeight, c.fields.height);
        DeleteObject(bitmap);
        DestroyDIB(dib);
    }
}

} // namespace
