// A .bmp as kavelo-rds reads it without the drawing layer: the heights the program's canvas
// would hold, and the refusals of what the program's reader refuses.
#include "platform/gdi/gdi.h"
#include "rds/depth_picture.h"
#include "run.h"
#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Appends the value's bytes as they lie in memory, so the type must be plain data with no padding
// the file format lacks. The 14 bytes counted for the file header in Bmp rest on this.
template <typename T> void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What a case wants to differ from a plain 8-bit uncompressed picture; the cases name only those
// fields. With core set, compression and used are not written, as that header has no place for
// them.
struct Header {
    bool core = false;
    // A negative height means rows stored top-down, which only the info header can express; a core
    // header's sides are cut to 16 unsigned bits.
    LONG width = 0, height = 0;
    WORD bits = 8;
    DWORD compression = BI_RGB;
    // Entries in the colour table; 0 means as many as the depth allows, such as 256 at 8 bits.
    DWORD used = 0;
};

using Bgr = std::array<BYTE, 3>;

// A .bmp of the header, its table of blue, green and red entries, and the pixel bytes as
// stored.
std::string Bmp(const Header& h, const std::vector<Bgr>& table, const std::string& pixels) {
    std::string dib;
    // The header's first field is its own size, 12 or 40, which is how a reader tells the two
    // kinds apart.
    if (h.core)
        Put(dib, BITMAPCOREHEADER{12, WORD(h.width), WORD(h.height), 1, h.bits});
    else
        Put(dib, BITMAPINFOHEADER{40, h.width, h.height, 1, h.bits, h.compression,
                                  DWORD(pixels.size()), 0, 0, h.used, 0});
    for (const Bgr& entry : table) {
        dib.append(reinterpret_cast<const char*>(entry.data()), entry.size());
        // An info header's entries take four bytes, the last unused; a core header's take three.
        if (!h.core) dib += '\0';
    }
    // Pixels start after both headers and the table: 14 + 40 + 256 * 4 = 1078 for a full 8-bit
    // table under an info header.
    const DWORD offBits = DWORD(14 + dib.size());
    std::string file;
    Put(file, BITMAPFILEHEADER{0x4D42, DWORD(offBits + pixels.size()), 0, 0, offBits});
    return file + dib + pixels;
}

// Entry i is the grey i * step, so a case's heights can be read off its indices: with step 17,
// index 8 is 136 and index 15 is 255. Keep (count - 1) * step within 255, or the values wrap.
std::vector<Bgr> Greys(int count, int step) {
    std::vector<Bgr> table;
    for (int i = 0; i < count; ++i)
        table.push_back({BYTE(i * step), BYTE(i * step), BYTE(i * step)});
    return table;
}

// Takes numbers so that zero bytes, which would end a string literal, and values above 127 can be
// written as they are. Callers pad each uncompressed row to a multiple of four bytes themselves.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (const int b : bytes)
        out += char(b);
    return out;
}

} // namespace

// Each pixel is what the canvas shows of it: a table's entry through the palette made of the
// table (greys the mean of an info header's entries, a core header's entries as they are), the
// nearest entry to its colour, and the grey of that. A naive reader that takes the mean of each
// entry, or of each pixel, gives other heights in the first, third and fourth cases.
TEST(RdsBmp, GivesTheHeightsTheProgramsCanvasHolds) {
    // A core header cannot say how many entries it has, so the table must hold all 256.
    std::vector<Bgr> core(256, Bgr{0, 0, 0});
    // Blue 2 has the mean 0. Under an info header the palette would be the greys 0 and 1, and this
    // colour lies nearer to 1 (squared distance 3 against 4), so the height is 1. Here the palette
    // keeps the colour itself, which matches exactly and gives 0.
    core[0] = {2, 0, 0};
    core[1] = {1, 1, 1};
    // The bytes in a case are blue, green, red, but rgb lists red first: 30, 60, 91 becomes 91,
    // 60, 30, and its height is 181 / 3, rounded down to 60. In the table case at 24 bits, pure
    // blue is nearer to grey 50 (47025) than to 200 (83025). At 1 bit, 0xA0 starts with the bits
    // 1, 0, 1.
    const struct {
        const char* what;
        std::string file;
        short width, height;
        std::vector<BYTE> greys, rgb; // top-down
    } cases[] = {
        {"an entry shows as the palette's grey nearest to its colour, not its own mean",
         Bmp({.width = 2, .height = 1, .used = 2}, {{2, 0, 0}, {1, 1, 1}}, Bytes({0, 1, 0, 0})),
         2,
         1,
         {1, 1},
         {0, 0, 2, 1, 1, 1}},
        {"a core header's palette keeps the table's colours",
         Bmp({.core = true, .width = 2, .height = 1}, core, Bytes({0, 1, 0, 0})),
         2,
         1,
         {0, 1},
         {0, 0, 2, 1, 1, 1}},
        {"an index past the table shows black through the palette",
         Bmp({.width = 2, .height = 1, .used = 2}, {{10, 10, 10}, {200, 200, 200}},
             Bytes({1, 7, 0, 0})),
         2,
         1,
         {200, 10},
         {200, 200, 200, 10, 10, 10}},
        {"24 bits with a table are shown through its palette",
         Bmp({.width = 3, .height = 1, .bits = 24, .used = 2}, {{50, 50, 50}, {200, 200, 200}},
             Bytes({60, 60, 60, 180, 180, 180, 255, 0, 0, 0, 0, 0})),
         3,
         1,
         {50, 200, 50},
         {50, 50, 50, 200, 200, 200, 50, 50, 50}},
        {"24 bits without a table are their colours' mean",
         Bmp({.width = 1, .height = 1, .bits = 24}, {}, Bytes({30, 60, 91, 0})),
         1,
         1,
         {60},
         {91, 60, 30}},
        {"rows stored top-down",
         Bmp({.width = 2, .height = -2}, Greys(256, 1), Bytes({5, 6, 0, 0, 7, 8, 0, 0})),
         2,
         2,
         {5, 6, 7, 8},
         {5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8}},
        {"rows stored bottom-up",
         Bmp({.width = 2, .height = 2}, Greys(256, 1), Bytes({5, 6, 0, 0, 7, 8, 0, 0})),
         2,
         2,
         {7, 8, 5, 6},
         {7, 7, 7, 8, 8, 8, 5, 5, 5, 6, 6, 6}},
        {"1 bit",
         Bmp({.width = 3, .height = 1, .bits = 1}, Greys(2, 255), Bytes({0xA0, 0, 0, 0})),
         3,
         1,
         {255, 0, 255},
         {255, 255, 255, 0, 0, 0, 255, 255, 255}},
        {"4 bits",
         Bmp({.width = 3, .height = 1, .bits = 4}, Greys(16, 17), Bytes({0x1F, 0x80, 0, 0})),
         3,
         1,
         {17, 255, 136},
         {17, 17, 17, 255, 255, 255, 136, 136, 136}},
        {"16 bits of 5 a colour, widened",
         Bmp({.width = 2, .height = 1, .bits = 16}, {}, Bytes({0xFF, 0x7F, 0x1F, 0x00})),
         2,
         1,
         {255, 85},
         {255, 255, 255, 0, 0, 255}},
        {"32 bits",
         Bmp({.width = 1, .height = 1, .bits = 32}, {}, Bytes({30, 60, 90, 255})),
         1,
         1,
         {60},
         {90, 60, 30}},
        {"RLE8: what the stream leaves unsaid is index 0",
         Bmp({.width = 4, .height = 1, .compression = BI_RLE8, .used = 2},
             {{40, 40, 40}, {90, 90, 90}}, Bytes({2, 1, 0, 1})),
         4,
         1,
         {90, 90, 40, 40},
         {90, 90, 90, 90, 90, 90, 40, 40, 40, 40, 40, 40}},
        {"RLE4: runs of two indices in turn",
         Bmp({.width = 3, .height = 1, .bits = 4, .compression = BI_RLE4}, Greys(16, 17),
             Bytes({3, 0x2F, 0, 1})),
         3,
         1,
         {34, 255, 34},
         {34, 34, 34, 255, 255, 255, 34, 34, 34}},
    };
    Folder folder;
    for (const auto& c : cases) {
        // Each case overwrites the same file, so nothing of the case before may be left in it.
        WriteAll(folder / "depth.bmp", c.file);
        std::string error;
        DepthPicture depth;
        ASSERT_TRUE(ReadDepthPicture((folder / "depth.bmp").string(), &depth, &error))
            << c.what << ": " << error;
        EXPECT_EQ(depth.width, c.width) << c.what;
        EXPECT_EQ(depth.height, c.height) << c.what;
        EXPECT_EQ(depth.greys, c.greys) << c.what;
        // The same file is read again as a colour pattern, which can differ from the heights: in
        // the first case index 0 keeps its blue of 2 here, while its height is 1.
        ColourPicture pattern;
        ASSERT_TRUE(ReadPattern((folder / "depth.bmp").string(), &pattern, &error))
            << c.what << ": " << error;
        EXPECT_EQ(pattern.rgb, c.rgb) << c.what;
    }
}

// What the program's reader refuses is refused in one line that names the file, with status 1
// and no file left: a file cut short, a header that announces more than the file holds, and a
// picture past the largest sides or past the program's bitmaps.
TEST(RdsBmp, RefusesWhatTheProgramsReaderRefuses) {
    Folder folder;
    // The sound picture that most cases damage: 14 + 40 + 1024 + 8 = 1086 bytes, with two rows of
    // four pixels that need no padding.
    const std::string grey = Bmp({.width = 4, .height = 2}, Greys(256, 1), std::string(8, '\x40'));
    // Drops bytes from the end, so a count reaches back through the pixels, then the table, then
    // the header: 8 + 600 leaves 424 of the table's 1024 bytes, and 8 + 1024 + 10 leaves 30 of the
    // header's 40.
    const auto cut = [](std::string file, std::size_t drop) {
        file.resize(file.size() - drop);
        return file;
    };
    // Overwrites four bytes in a copy and leaves the length alone, so the header no longer agrees
    // with what follows it.
    const auto with = [&](std::size_t at, DWORD value) {
        std::string file = grey;
        std::memcpy(file.data() + at, &value, sizeof value);
        return file;
    };
    // Offsets from the start of the file: the 14 bytes of the file header plus the field's place
    // in the info header, such as 14 + 4 for the width.
    constexpr std::size_t kWidth = 18, kHeight = 22, kHeaderSize = 14, kSizeImage = 34, kUsed = 46;
    const std::string notAPicture = "not a picture kavelo-rds reads";
    // The size cases hold too few pixels as well, some none at all, so they also pin the order of
    // the checks: the sides are judged before the missing bytes. 32767 x 2048 passes the limit on
    // sides but makes 67106816 pixels, and so meets the second limit.
    const struct {
        const char* what;
        std::string file, message;
    } cases[] = {
        {"pixels one byte short", cut(grey, 1), notAPicture},
        {"the colour table cut short", cut(grey, 8 + 600), notAPicture},
        {"the info header cut short", cut(grey, 8 + 1024 + 10), notAPicture},
        {"nothing but the file header", grey.substr(0, 14), notAPicture},
        {"a header of 41 bytes", with(kHeaderSize, 41), notAPicture},
        {"257 colours", with(kUsed, 257), notAPicture},
        {"rows the file does not hold", with(kHeight, 200), notAPicture},
        {"an RLE8 stream longer than the file",
         [&] {
             std::string file = Bmp({.width = 4, .height = 1, .compression = BI_RLE8},
                                    Greys(256, 1), Bytes({4, 1, 0, 1}));
             // The stream is four bytes long, a run and the end mark, so announcing five goes one
             // past the end of the file.
             const DWORD longer = 5;
             std::memcpy(file.data() + kSizeImage, &longer, sizeof longer);
             return file;
         }(),
         notAPicture},
        {"a width past the largest", with(kWidth, 40000),
         "too large: 40000 x 2, the most is 32767 x 32767"},
        {"a top-down height past the largest", with(kHeight, DWORD(-40000)),
         "too large: 4 x 40000, the most is 32767 x 32767"},
        {"a core header past the largest",
         Bmp({.core = true, .width = 40000, .height = 1, .bits = 24}, {}, ""),
         "too large: 40000 x 1, the most is 32767 x 32767"},
        {"more pixels than the program's bitmaps hold",
         Bmp({.width = 32767, .height = 2048, .bits = 24}, {}, ""),
         "too large: 32767 x 2048, a .bmp may have at most 16777216 pixels"},
    };
    for (const auto& c : cases) {
        WriteAll(folder / "depth.bmp", c.file);
        // Both ways of running the program must refuse alike, with a height picture alone and with
        // a texture.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"depth.bmp", "out.pbm"},
              {"--texture", "depth.bmp", "depth.bmp", "out.png"}}) {
            const RdsRun run = RunRds(folder.path(), args);
            EXPECT_EQ(run.status, 1) << c.what;
            // The whole error output is compared, so a second line or a further message would fail
            // too.
            EXPECT_EQ(run.err, "kavelo-rds: depth.bmp: " + c.message + "\n") << c.what;
            // The input must be the only name left, which catches an output file that was opened
            // before the refusal.
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"depth.bmp"}) << c.what;
        }
    }
}
