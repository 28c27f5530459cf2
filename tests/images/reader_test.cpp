#include "bmp_builder.h"
#include "images/file.h"
#include "platform/kernel/seam.h"
#include "temp_dir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

using test::BmpFields;
using test::BmpFile;

class Reader : public testing::Test {
  protected:
    // The block that ReadDIBFile makes of these file bytes, as bytes; nothing when refused.
    std::optional<std::string> Read(const std::string& bytes) {
        const std::string path = dir_.File("in.bmp");
        test::WriteWholeFile(path, bytes);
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
        EXPECT_EQ(GlobalUnlock(dib), 0) << "the DIB comes back unlocked";
        std::string result = test::BlockBytes(dib);
        DestroyDIB(dib);
        return result;
    }

    test::TempDir dir_;
};

std::string Cut(std::string bytes, std::size_t drop) {
    return bytes.substr(0, bytes.size() - drop);
}

BmpFields With(void (*change)(BmpFields&)) {
    BmpFields fields;
    change(fields);
    return fields;
}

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
        {"more than 2^26 pixels",
         BmpFile(With([](BmpFields& s) { s.width = 8193, s.height = 8193, s.pixels = ""; }))},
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
             s.compression = BI_RLE8, s.height = -2, s.sizeImage = 8;
         }))},
        {"2 bits", BmpFile(With([](BmpFields& s) { s.bits = 2; }))},
        {"16 bits", BmpFile(With([](BmpFields& s) { s.bits = 16; }))},
        {"32 bits", BmpFile(With([](BmpFields& s) { s.bits = 32; }))},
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
             s.bits = 24, s.width = 32767, s.height = 2048, s.pixels = "";
         }))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.bytes).has_value());
        EXPECT_EQ(platform::seam::FilesOpen(), 0);
    }
}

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
        EXPECT_EQ(Read(file), file.substr(14) + std::string(14, '\0'));
    }
}

TEST_F(Reader, BytesAfterThePixelsStay) {
    const std::string file = BmpFile({}) + "trailer";
    EXPECT_EQ(Read(file), file.substr(14) + std::string(14, '\0'));
}

// The packed DIB of a 4 x 2, 8-bit file with the builder's table and rows, as the program
// keeps it: a 40-byte header, then the table, then the rows bottom-up, then 14 spare bytes.
std::string Expected(const std::string& plainFile, bool flipped) {
    std::string dib = plainFile.substr(14);
    if (flipped) {
        const std::size_t rows = dib.size() - 4;
        std::swap_ranges(dib.begin() + rows, dib.end(), dib.begin() + rows - 4);
    }
    return dib + std::string(14, '\0');
}

TEST_F(Reader, TodaysVariantsBecomeTheProgramsPackedDIB) {
    const std::string plain = BmpFile({});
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
        EXPECT_EQ(Read(BmpFile(With([](BmpFields& s) { s.gap = 100; }))), Expected(plain, false));
    }
    {
        SCOPED_TRACE("a core header with a gap keeps its kind");
        const BmpFields core = With([](BmpFields& s) { s.headerSize = 12, s.bits = 1; });
        BmpFields gapped = core;
        gapped.gap = 3;
        EXPECT_EQ(Read(BmpFile(gapped)), BmpFile(core).substr(14) + std::string(14, '\0'));
    }
}

TEST_F(Reader, TopDownRowsOfALargerPictureTurn) {
    BmpFields fields;
    fields.bits = 24;
    fields.width = 3; // rows of 9 bytes padded to 12
    fields.height = -5;
    const std::string dib = *Read(BmpFile(fields));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(dib[40 + row * 12], static_cast<char>(5 - row)) << row;
}

} // namespace
