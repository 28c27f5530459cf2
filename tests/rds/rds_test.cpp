#include "generator/dot_rule.h"
#include "generator/grey_views.h"
#include "generator/stereogram.h"
#include "pictures.h"
#include "platform/gdi/gdi.h"
#include "run.h"
#include <QBuffer>
#include <QImage>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Appends the value's bytes as they lie in memory, so it suits only plain structs laid out as in
// the file; the file header must be 14 bytes without padding.
template <typename T> void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// An 8-bit .bmp with a grey colour table, as the program saves depth pictures.
std::string GreyBmp(const Picture& picture) {
    // Rows are padded to a multiple of four: 251 greys take 252 bytes. The pixels start after both
    // headers and 256 colours of four bytes, at 14 + 40 + 1024 = 1078.
    const DWORD stride = (picture.width + 3) / 4 * 4, offBits = 14 + 40 + 4 * 256;
    std::string file;
    Put(file, BITMAPFILEHEADER{0x4D42, offBits + stride * picture.height, 0, 0, offBits});
    Put(file, BITMAPINFOHEADER{40, picture.width, picture.height, 1, 8, BI_RGB, 0, 0, 0, 0, 0});
    for (int i = 0; i < 256; ++i)
        Put(file, RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0});
    // A positive height means the bottom row comes first, so the top-down greys are written from
    // the last row up.
    for (int y = picture.height - 1; y >= 0; --y) {
        file.append(reinterpret_cast<const char*>(&picture.greys[std::size_t(y) * picture.width]),
                    picture.width);
        file.append(stride - picture.width, '\0');
    }
    return file;
}

// A stereogram as dots, 0 black and 255 white, top-down.
struct Dots {
    // Equality covers the sides as well as the dots, so the same bytes under another width do not
    // match.
    int width = 0, height = 0;
    std::vector<BYTE> dots;
    bool operator==(const Dots&) const = default;
};

// Reads a bitmap of one bit per dot, stored bottom row first. A set bit counts as white; the
// colour table is not consulted.
Dots DecodeBmp(const std::string& file) {
    BITMAPFILEHEADER head;
    BITMAPINFOHEADER info;
    std::memcpy(&head, file.data(), sizeof head);
    std::memcpy(&info, file.data() + 14, sizeof info);
    Dots out{info.biWidth, info.biHeight, {}};
    // Rows fill whole groups of 32 bits: 120 dots need 15 bytes but take (120 + 31) / 32 * 4 = 16.
    const std::size_t stride = (std::size_t(out.width) + 31) / 32 * 4;
    EXPECT_EQ(file.size(), head.bfOffBits + stride * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The highest bit is the leftmost dot: x = 10 lies in byte 1 at bit 7 - 2 = 5.
            const BYTE byte = BYTE(file[head.bfOffBits + (out.height - 1 - y) * stride + x / 8]);
            out.dots.push_back((byte >> (7 - x % 8)) & 1 ? kDotWhite : kDotBlack);
        }
    return out;
}

// Differs from the bitmap in three ways: the top row comes first, a set bit is black, and rows are
// padded only to a whole byte, so 120 dots take 15.
Dots DecodePbm(const std::string& file) {
    Dots out;
    int consumed = 0;
    // The %n stores how much was read but is not counted in the result, so 2 means both sides were
    // found.
    EXPECT_EQ(std::sscanf(file.c_str(), "P4\n%d %d\n%n", &out.width, &out.height, &consumed), 2);
    const std::size_t stride = (std::size_t(out.width) + 7) / 8;
    EXPECT_EQ(file.size(), consumed + stride * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const BYTE byte = BYTE(file[consumed + y * stride + x / 8]);
            out.dots.push_back((byte >> (7 - x % 8)) & 1 ? kDotBlack : kDotWhite);
        }
    return out;
}

// Qt decodes the file as PNG whatever its name says, and the grey threshold makes the result
// independent of the pixel format it was stored in.
Dots DecodePng(const std::filesystem::path& path) {
    const QImage image(QString::fromStdString(path.string()), "PNG");
    Dots out{image.width(), image.height(), {}};
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.dots.push_back(qGray(image.pixel(x, y)) > 127 ? kDotWhite : kDotBlack);
    return out;
}

// The ending is lowered first because one test writes OUT.PNG. The cast matters, as tolower is
// undefined for negative chars. Whatever is neither .png nor .pbm is read as a bitmap.
Dots Decode(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png") return DecodePng(path);
    const std::string file = ReadAll(path);
    return extension == ".pbm" ? DecodePbm(file) : DecodeBmp(file);
}

// What the engine makes of the pictures in turn, one generator through them.
std::vector<Dots> Expected(const std::vector<Picture>& pictures, StereogramSettings settings,
                           bool ownSize = true, DWORD seed = Random().State()) {
    Random random(seed);
    std::vector<Dots> all;
    for (const Picture& picture : pictures) {
        if (ownSize) {
            settings.bmpx = picture.width;
            settings.bmpy = picture.height;
        }
        Dots out{settings.bmpx, settings.bmpy,
                 std::vector<BYTE>(std::size_t(settings.bmpx) * settings.bmpy)};
        MakeLargeStereogram(
            settings, random, GreyDepthReader(picture.greys.data(), picture.width, picture.height),
            GreyDotWriter(out.dots.data(), settings.bmpx, settings.bmpy), 1, PlainRowForm());
        all.push_back(out);
    }
    return all;
}

// The CRC-32 a PNG chunk ends with, over its type and data.
DWORD Crc32(const std::string& bytes) {
    DWORD crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= BYTE(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

std::string Big32(DWORD value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string PngChunk(const std::string& type, const std::string& data) {
    return Big32(DWORD(data.size())) + type + data + Big32(Crc32(type + data));
}

// A grey PNG that declares width x height and holds the start of one row: as small a file as
// asks for the most memory.
std::string PngBomb(DWORD width, DWORD height) {
    const std::string header = Big32(width) + Big32(height) + std::string("\x08\0\0\0\0", 5);
    const std::string rows("\x78\x01\x00\x04\x00\xFB\xFF\0\x80\x80\x80", 11);
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header) + PngChunk("IDAT", rows) +
           PngChunk("IEND", "");
}

const StereogramSettings kDefaults{0, 0, 100, 2, 1, kFarEyed};

// A build with address or thread checks reserves terabytes at start, so it cannot run in a
// bounded address space.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAddressSpaceUnbounded = true;
#else
constexpr bool kAddressSpaceUnbounded = false;
#endif

class Rds : public testing::Test {
  protected:
    Folder folder;
    const Picture depth = Noise(251, 97, 3);
    void SetUp() override { WriteAll(folder / "depth.pgm", Pgm(depth)); }
};

// The thread sanitizer keeps a record of every access a thread makes, which grows with the
// rows made: the program's own memory cannot be told apart under it.
#if defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_THREAD_SANITIZER() GTEST_SKIP() << "memory is the sanitizer's"
#else
#define SKIP_UNDER_THREAD_SANITIZER()
#endif

} // namespace

TEST_F(Rds, EachOptionGivesTheEnginesStereogram) {
    const auto with = [](short offset, short density, short focal, short eyes) {
        return StereogramSettings{251, 97, offset, density, focal, eyes};
    };
    const struct {
        std::vector<std::string> options;
        StereogramSettings settings;
        DWORD seed = Random().State();
    } cases[] = {
        {{}, with(100, 2, 1, kFarEyed)},
        {{"--dot-distance", "37"}, with(37, 2, 1, kFarEyed)},
        {{"--dot-distance=200"}, with(200, 2, 1, kFarEyed)},
        {{"--dot-distance", "10"}, with(10, 2, 1, kFarEyed)},
        {{"--dot-density", "-5"}, with(100, -5, 1, kFarEyed)},
        {{"--dot-density=10"}, with(100, 10, 1, kFarEyed)},
        {{"--no-focal-dots"}, with(100, 2, 0, kFarEyed)},
        {{"--cross-eyed"}, with(100, 2, 1, kCrossEyed)},
        {{"--size", "400x150"}, {400, 150, 100, 2, 1, kFarEyed}},
        {{"--size=120X40", "--cross-eyed", "--no-focal-dots", "--dot-density", "-3"},
         {120, 40, 100, -3, 0, kCrossEyed}},
        {{"--seed", "4294967295"}, with(100, 2, 1, kFarEyed), 4294967295u},
        {{"--seed=0", "--dot-distance", "50"}, with(50, 2, 1, kFarEyed), 0},
        {{"--threads", "1"}, with(100, 2, 1, kFarEyed)},
        {{"--threads=7"}, with(100, 2, 1, kFarEyed)},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"depth.pgm", "out.bmp"});
        const RdsRun run = RunRds(folder.path(), args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(Decode(folder / "out.bmp") == Expected({depth}, c.settings, false, c.seed)[0])
            << testing::PrintToString(c.options);
    }
}

TEST_F(Rds, WritesTheSameDotsAsBmpPngAndPbm) {
    const Dots expected = Expected({depth}, kDefaults)[0];
    // Each run starts a generator of its own, so one expected picture serves all three. The
    // capitals check that the case of the ending does not matter.
    for (const std::string out : {"out.bmp", "OUT.PNG", "out.pbm"}) {
        const RdsRun run = RunRds(folder.path(), {"depth.pgm", out});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Decode(folder / out) == expected) << out;
    }
}

TEST_F(Rds, SeveralPicturesContinueOneGenerator) {
    const Picture second = Noise(640, 480, 8);
    WriteAll(folder / "second.bmp", GreyBmp(second));
    // The same depth picture comes first and third, yet expected[2] is made with the generator as
    // the two before left it. Starting afresh for each picture would fail from the second on.
    const RdsRun run =
        RunRds(folder.path(), {"depth.pgm", "1.bmp", "second.bmp", "2.pbm", "depth.pgm", "3.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Dots> expected = Expected({depth, second, depth}, kDefaults);
    EXPECT_TRUE(Decode(folder / "1.bmp") == expected[0]);
    EXPECT_TRUE(Decode(folder / "2.pbm") == expected[1]);
    EXPECT_TRUE(Decode(folder / "3.png") == expected[2]);
}

// A picture's greys in the formats a depth picture may come in, each file as its own writer
// makes it.
std::string Saved(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes.toStdString();
}

// A .bmp, netpbm pictures plain and raw, of greys and of colours whose mean is the grey, with
// largest values other than 255 (samples scaled, two bytes each past 255), and PNGs of 8 and
// 16 bits, colours, a palette or alpha (dropped) give the stereogram of the same greys as the
// 8-bit PGM.
TEST_F(Rds, EachDepthFormatGivesTheStereogramOfItsGreys) {
    // Greys that every scale gives back exactly.
    Picture coarse = depth;
    for (BYTE& grey : coarse.greys)
        grey = BYTE(grey / 17 * 17);
    const auto netpbm = [&](const std::string& head, int most, int channels, bool plain) {
        std::string file = head;
        for (const BYTE grey : coarse.greys) {
            // Red above the grey and blue below by as much, so that only their mean is it.
            const int apart = grey >= 17 && grey <= 238 ? 17 : 0;
            const int colour[4] = {grey + apart, grey, grey - apart, 0};
            for (int c = 0; c < channels; ++c) {
                const int sample = ((channels == 1 ? grey : colour[c]) * most + 127) / 255;
                if (plain)
                    file += std::to_string(sample) + (c + 1 < channels ? " " : "\n");
                else if (most > 255)
                    file += {char(sample >> 8), char(sample)};
                else
                    file += char(sample);
            }
        }
        return file;
    };
    const std::string size = "251 97\n";
    QImage grey(coarse.greys.data(), 251, 97, 251, QImage::Format_Grayscale8);
    QImage seeThrough = grey.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 97; ++y)
        for (int x = 0; x < 251; ++x)
            seeThrough.setPixel(x, y, (seeThrough.pixel(x, y) & 0xFFFFFF) | QRgb(x % 256) << 24);
    WriteAll(folder / "coarse.pgm", Pgm(coarse));
    ASSERT_EQ(RunRds(folder.path(), {"coarse.pgm", "from-pgm.bmp"}).status, 0);
    const struct {
        std::string name, file;
    } cases[] = {
        {"coarse.bmp", GreyBmp(coarse)},
        {"fifteen.pgm", netpbm("P5\n" + size + "15\n", 15, 1, false)},
        {"wide.pgm", netpbm("P5\n" + size + "65535\n", 65535, 1, false)},
        {"plain.pgm", netpbm("P2\n" + size + "255\n", 255, 1, true)},
        {"colour.ppm", netpbm("P6\n" + size + "255\n", 255, 3, false)},
        {"plain.ppm", netpbm("P3 # a comment\n" + size + "1000\n", 1000, 3, true)},
        {"grey.pam", netpbm("P7\nWIDTH 251\nHEIGHT 97\nDEPTH 1\nMAXVAL 255\nTUPLTYPE "
                            "GRAYSCALE\nENDHDR\n",
                            255, 1, false)},
        {"alpha.pam", netpbm("P7\nWIDTH 251\nHEIGHT 97\nDEPTH 4\nMAXVAL 255\nTUPLTYPE "
                             "RGB_ALPHA\nENDHDR\n",
                             255, 4, false)},
        {"grey.png", Saved(grey, "PNG")},
        {"wide.png", Saved(grey.convertToFormat(QImage::Format_Grayscale16), "PNG")},
        {"colour.png", Saved(grey.convertToFormat(QImage::Format_RGB888), "PNG")},
        {"palette.png", Saved(grey.convertToFormat(QImage::Format_Indexed8), "PNG")},
        {"alpha.png", Saved(seeThrough, "PNG")},
        {"named.bmp", Saved(grey, "PNG")},
    };
    for (const auto& c : cases) {
        WriteAll(folder / c.name, c.file);
        const RdsRun run = RunRds(folder.path(), {c.name, "out.bmp"});
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.name;
        EXPECT_TRUE(ReadAll(folder / "out.bmp") == ReadAll(folder / "from-pgm.bmp")) << c.name;
    }
}

// A JPEG's greys are what its decoder makes of them, lossy as they are.
TEST_F(Rds, AJpegGivesTheStereogramOfItsDecodedGreys) {
    const QImage saved(depth.greys.data(), 251, 97, 251, QImage::Format_Grayscale8);
    WriteAll(folder / "depth.jpg", Saved(saved, "JPEG", 90));
    const QImage decoded = QImage(QString::fromStdString((folder / "depth.jpg").string()))
                               .convertToFormat(QImage::Format_Grayscale8);
    Picture greys{251, 97, {}};
    for (int y = 0; y < 97; ++y)
        greys.greys.insert(greys.greys.end(), decoded.constScanLine(y),
                           decoded.constScanLine(y) + 251);
    const RdsRun run = RunRds(folder.path(), {"depth.jpg", "out.pbm"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Decode(folder / "out.pbm") == Expected({greys}, kDefaults)[0]);
}

// Rows go to the file as they are made, so a picture 32767 rows high needs no more memory
// than one of 500.
TEST_F(Rds, MemoryDoesNotGrowWithTheHeight) {
    SKIP_UNDER_THREAD_SANITIZER();
    const RdsRun low = RunRds(folder.path(), {"--size", "4000x500", "depth.pgm", "low.pbm"});
    const RdsRun high = RunRds(folder.path(), {"--size", "4000x32767", "depth.pgm", "high.bmp"});
    ASSERT_EQ(low.status, 0) << low.err;
    ASSERT_EQ(high.status, 0) << high.err;
    EXPECT_EQ(std::filesystem::file_size(folder / "high.bmp"), 62u + 500u * 32767u);
    EXPECT_LT(high.maxResidentKb - low.maxResidentKb, 4 * 1024)
        << low.maxResidentKb << " kB for 500 rows, " << high.maxResidentKb << " kB for 32767";
}

// A depth picture's rows are read from its file as they are made: a tall one needs no more
// memory than a short one.
TEST_F(Rds, MemoryDoesNotGrowWithTheDepthPicturesHeight) {
    SKIP_UNDER_THREAD_SANITIZER();
    WriteAll(folder / "short.pgm", Pgm(Noise(1000, 500, 3)));
    WriteAll(folder / "tall.pgm", Pgm(Noise(1000, 32767, 3)));
    const RdsRun low = RunRds(folder.path(), {"short.pgm", "short.pbm"});
    const RdsRun high = RunRds(folder.path(), {"tall.pgm", "tall.pbm"});
    ASSERT_EQ(low.status, 0) << low.err;
    ASSERT_EQ(high.status, 0) << high.err;
    EXPECT_LT(high.maxResidentKb - low.maxResidentKb, 4 * 1024)
        << low.maxResidentKb << " kB for 500 rows, " << high.maxResidentKb << " kB for 32767";
}

// The last case is large enough to be made in bands on threads.
TEST_F(Rds, MakesTheLargestWidthAndHeight) {
    // 32767 is the most a short holds, and 3 dots is far narrower than the dot distance of 100.
    // The depth picture stays 251 by 97, so input and output differ in size here.
    const struct {
        std::string size;
        short width, height;
    } cases[] = {{"32767x3", 32767, 3}, {"3x32767", 3, 32767}, {"32767x40", 32767, 40}};
    for (const auto& c : cases) {
        const RdsRun run = RunRds(folder.path(), {"--size", c.size, "depth.pgm", "out.pbm"});
        ASSERT_EQ(run.status, 0) << run.err;
        StereogramSettings settings = kDefaults;
        settings.bmpx = c.width;
        settings.bmpy = c.height;
        EXPECT_TRUE(Decode(folder / "out.pbm") == Expected({depth}, settings, false)[0]) << c.size;
    }
}

TEST_F(Rds, HelpAndVersionSayWhatTheyShould) {
    const RdsRun help = RunRds(folder.path(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: kavelo-rds [options] DEPTH OUT")) << help.out;
    for (const char* option :
         {"--dot-distance", "--dot-density", "--no-focal-dots", "--cross-eyed", "--size", "--seed",
          "--threads", "--colour", "--texture", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const RdsRun version = RunRds(folder.path(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kavelo-rds 0.9c\n");
}

TEST_F(Rds, AWrongOptionIsOneLineAndExitStatus2) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frobnicate", "depth.pgm", "out.bmp"}, "unknown option --frobnicate"},
        {{"--dot-distance", "9", "depth.pgm", "out.bmp"},
         "--dot-distance must be 10 to 200, not '9'"},
        {{"--dot-distance", "201", "depth.pgm", "out.bmp"}, "not '201'"},
        {{"--dot-distance", "1e2", "depth.pgm", "out.bmp"}, "not '1e2'"},
        {{"--dot-density", "1", "depth.pgm", "out.bmp"},
         "--dot-density must be -10 to -3 or 2 to 10, not '1'"},
        {{"--dot-density", "-2", "depth.pgm", "out.bmp"}, "not '-2'"},
        {{"--dot-density", "11", "depth.pgm", "out.bmp"}, "not '11'"},
        {{"--dot-density", "0", "depth.pgm", "out.bmp"}, "not '0'"},
        {{"--size", "0x5", "depth.pgm", "out.bmp"},
         "--size must be WxH, each 1 to 32767, not '0x5'"},
        {{"--size", "32768x5", "depth.pgm", "out.bmp"}, "not '32768x5'"},
        {{"--size", "5x32768", "depth.pgm", "out.bmp"}, "not '5x32768'"},
        {{"--size", "640", "depth.pgm", "out.bmp"}, "not '640'"},
        {{"--threads", "0", "depth.pgm", "out.bmp"}, "--threads must be 1 to 1024, not '0'"},
        {{"--threads=1025", "depth.pgm", "out.bmp"}, "not '1025'"},
        {{"--seed", "-1", "depth.pgm", "out.bmp"}, "--seed must be 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296", "depth.pgm", "out.bmp"}, "not '4294967296'"},
        {{"--no-focal-dots=1", "depth.pgm", "out.bmp"}, "option --no-focal-dots takes no value"},
        {{"depth.pgm", "out.bmp", "--dot-distance"}, "option --dot-distance needs a value"},
        {{"depth.pgm"}, "needs a DEPTH and an OUT file"},
        {{}, "needs a DEPTH and an OUT file"},
        {{"depth.pgm", "out.bmp", "depth.pgm"}, "needs a DEPTH and an OUT file"},
        {{"depth.pgm", "out.gif"},
         "out.gif: the output must end in .bmp, .png, .pbm or .ppm, or be -"},
        {{"depth.pgm", "out.ppm"}, "out.ppm: a .ppm is written with --colour or --texture"},
        {{"--colour", "depth.pgm", "out.bmp"},
         "out.bmp: a colour stereogram is written as .png or .ppm"},
        {{"--texture", "depth.pgm", "depth.pgm", "out.pbm"},
         "out.pbm: a colour stereogram is written as .png or .ppm"},
        {{"--colour", "--texture=depth.pgm", "depth.pgm", "out.png"},
         "--colour and --texture cannot be used together"},
        {{"--colour", "--dot-density", "3", "depth.pgm", "out.png"},
         "--dot-density is for black-and-white dots only"},
        {{"--texture", "-", "-", "out.png"},
         "standard input can hold the texture or a depth picture, not both"},
        {{"--colour=1", "depth.pgm", "out.png"}, "option --colour takes no value"},
        {{"depth.pgm", "out.bmp", "depth.pgm", "out"}, "out: the output must end in"},
    };
    for (const auto& c : cases) {
        const RdsRun run = RunRds(folder.path(), c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.err.starts_with("kavelo-rds: ")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"depth.pgm"}) << c.message;
    }
}

// Every refusal names its file, ends with status 1 and leaves no file, whole or in part.
TEST_F(Rds, AFileThatCannotBeReadOrWrittenIsOneLineAndExitStatus1) {
    WriteAll(folder / "junk.png", "this is no picture\n");
    WriteAll(folder / "junk.bmp", "BM and then nothing that a bitmap holds");
    WriteAll(folder / "wide.pgm", "P5\n40000 1\n255\n" + std::string(40000, '\0'));
    WriteAll(folder / "cut.pgm", "P5\n4 4\n255\n" + std::string(15, '\0'));
    // A JPEG's start and frame header: 2 rows of 40000 greys.
    WriteAll(folder / "wide.jpg", std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x02\x9C\x40\x01\x01"
                                              "\x11\x00",
                                              15));
    Picture tall{1, 2, {0, 0}};
    std::string tallBmp = GreyBmp(tall);
    const LONG tallHeight = 40000;
    std::memcpy(tallBmp.data() + 22, &tallHeight, 4);
    WriteAll(folder / "tall.bmp", tallBmp);
    // Within the sides, past the program's bitmaps: 5000 x 4000 pixels.
    const LONG bigWidth = 5000, bigHeight = 4000;
    std::memcpy(tallBmp.data() + 18, &bigWidth, 4);
    std::memcpy(tallBmp.data() + 22, &bigHeight, 4);
    WriteAll(folder / "big.bmp", tallBmp);
    std::filesystem::create_directory(folder / "folder.pgm");
    std::filesystem::create_directory(folder / "taken.bmp");
    const std::vector<std::string> before = folder.Names();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"missing.pgm", "out.bmp"}, "missing.pgm: No such file or directory"},
        {{"folder.pgm", "out.bmp"}, "folder.pgm: not a regular file"},
        {{"junk.png", "out.bmp"}, "junk.png: not a picture kavelo-rds reads"},
        {{"junk.bmp", "out.bmp"}, "junk.bmp: not a picture kavelo-rds reads"},
        {{"cut.pgm", "out.bmp"}, "cut.pgm: not a picture kavelo-rds reads"},
        {{"wide.pgm", "out.bmp"}, "wide.pgm: too large: 40000 x 1, the most is 32767 x 32767"},
        {{"tall.bmp", "out.bmp"}, "tall.bmp: too large: 1 x 40000, the most is 32767 x 32767"},
        {{"wide.jpg", "out.bmp"}, "wide.jpg: too large: 40000 x 2, the most is 32767 x 32767"},
        {{"big.bmp", "out.bmp"},
         "big.bmp: too large: 5000 x 4000, a .bmp may have at most 16777216 pixels"},
        {{"depth.pgm", "no/out.bmp"}, "no/out.bmp: cannot be written: No such file or directory"},
        {{"depth.pgm", "taken.bmp"}, "taken.bmp: cannot be written: not a regular file"},
    };
    for (const auto& c : cases) {
        const RdsRun run = RunRds(folder.path(), c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, "kavelo-rds: " + c.message + "\n");
        EXPECT_EQ(folder.Names(), before) << c.message;
    }
}

// Root reads every file, so as root the run is made as an unprivileged user.
TEST_F(Rds, AnUnreadableFileSaysWhy) {
    constexpr int kNobody = 65534;
    WriteAll(folder / "locked.pgm", Pgm(depth));
    chmod((folder / "locked.pgm").c_str(), 0);
    // Another user must be able to enter the folder and write there, or the run would fail for a
    // reason other than the locked file.
    chmod(folder.path().c_str(), 0777);
    const RdsRun run =
        RunRds(folder.path(), {"locked.pgm", "out.bmp"}, {.user = geteuid() == 0 ? kNobody : -1});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kavelo-rds: locked.pgm: Permission denied\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"depth.pgm", "locked.pgm"}));
}

// A disk that fills up part of the way leaves the old file as it was and no new one.
TEST_F(Rds, AWriteThatFailsKeepsTheOldFile) {
    // The limit of 1000 lies below what the picture needs: the bitmap alone is 62 + 32 * 97 = 3166
    // bytes, so writing starts and then fails.
    WriteAll(folder / "out.bmp", "the old file");
    for (const std::string out : {"out.bmp", "out.pbm", "out.png"}) {
        if (out != "out.bmp") WriteAll(folder / out, "the old file");
        const RdsRun run = RunRds(folder.path(), {"depth.pgm", out}, {.fileSize = 1000});
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_EQ(run.err, "kavelo-rds: " + out + ": cannot be written: File too large\n");
        EXPECT_EQ(ReadAll(folder / out), "the old file");
    }
    // The full list of names also shows that no partly written file was left under another name.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"depth.pgm", "out.bmp", "out.pbm", "out.png"}));
}

// As the program's saves do: an old file keeps its mode, a link goes on naming its file, which
// takes the stereogram, a read-only file is left alone, and names as long as the folder takes
// are written whatever the length of the file beside them while they are made.
TEST_F(Rds, ReplacesAnOldFileAsTheProgramsSaveDoes) {
    ASSERT_EQ(RunRds(folder.path(), {"depth.pgm", "new.bmp"}).status, 0);
    const std::string made = ReadAll(folder / "new.bmp");
    const mode_t mask = umask(0);
    umask(mask);
    const auto mode = [&](const std::string& name) {
        struct stat status;
        EXPECT_EQ(stat((folder / name).c_str(), &status), 0) << name;
        return status.st_mode & 07777;
    };
    EXPECT_EQ(mode("new.bmp"), 0666 & ~mask);

    const std::string longest(251, 'n'), long250(246, 'n');
    for (const char* name : {"private.bmp", "real.bmp", "locked.bmp"})
        WriteAll(folder / name, "the old file");
    WriteAll(folder / (long250 + ".bmp"), "the old file");
    chmod((folder / "private.bmp").c_str(), 0600);
    chmod((folder / "real.bmp").c_str(), 0640);
    chmod((folder / "locked.bmp").c_str(), 0444);
    std::filesystem::create_symlink("real.bmp", folder / "link.bmp");
    const struct {
        std::string out, replaced;
        mode_t mode;
    } cases[] = {
        {"private.bmp", "private.bmp", 0600},
        {"link.bmp", "real.bmp", 0640},
        {longest + ".bmp", longest + ".bmp", 0666 & ~mask},
        {long250 + ".bmp", long250 + ".bmp", 0666 & ~mask},
    };
    for (const auto& c : cases) {
        const RdsRun run = RunRds(folder.path(), {"depth.pgm", c.out});
        ASSERT_EQ(run.status, 0) << c.out.size() << " bytes: " << run.err;
        EXPECT_EQ(ReadAll(folder / c.replaced), made) << c.out;
        EXPECT_EQ(mode(c.replaced), c.mode) << c.out;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.bmp"));

    const RdsRun locked = RunRds(folder.path(), {"depth.pgm", "locked.bmp"});
    EXPECT_EQ(locked.status, 1);
    EXPECT_EQ(locked.err, "kavelo-rds: locked.bmp: cannot be written: read-only\n");
    EXPECT_EQ(ReadAll(folder / "locked.bmp"), "the old file");
    EXPECT_EQ(folder.Names().size(), 8u) << testing::PrintToString(folder.Names());
}

// A run stopped while it makes a file removes that file: the old OUT stays as it was and
// nothing is left beside it. The run is held still once its new file is there, so that the
// signal comes while the file is being made.
TEST_F(Rds, ASignalEndsTheRunWithStatus1AndNoFileLeft) {
    WriteAll(folder / "out.bmp", "the old file");
    const std::vector<std::string> before = folder.Names();
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t pid =
            StartRds(folder.path(), {"--size", "20000x20000", "depth.pgm", "out.bmp"});
        const auto making = [&] {
            for (const std::string& name : folder.Names())
                if (name.starts_with(".out.bmp.")) return true;
            return false;
        };
        for (int wait = 0; wait < 10000 && !making(); ++wait)
            usleep(1000);
        kill(pid, SIGSTOP);
        int status = 0;
        waitpid(pid, &status, WUNTRACED);
        EXPECT_TRUE(making()) << strsignal(signal) << ": the run was not caught making its file";
        kill(pid, signal);
        kill(pid, SIGCONT);
        const RdsRun run = AwaitRds(folder.path(), pid);
        EXPECT_EQ(run.status, 1) << strsignal(signal);
        EXPECT_EQ(run.err, std::string("kavelo-rds: stopped by ") + strsignal(signal) + "\n");
        EXPECT_EQ(folder.Names(), before) << strsignal(signal);
        EXPECT_EQ(ReadAll(folder / "out.bmp"), "the old file");
    }
}

// As ulimit -v bounds it: a picture the memory cannot hold, declared by a small file, is refused
// with status 1 and leaves no file; the largest stereogram --size asks for is written as its
// rows come, and fits.
TEST_F(Rds, WhatTheMemoryCannotHoldIsStatus1AndNoFileLeft) {
    if (kAddressSpaceUnbounded) GTEST_SKIP() << "the address checks reserve more than any bound";
    WriteAll(folder / "bomb.png", PngBomb(32767, 32767));
    const std::vector<std::string> before = folder.Names();
    const RdsRun run = RunRds(folder.path(), {"bomb.png", "out.pbm"}, {.memory = 128L << 20});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kavelo-rds: bomb.png: not enough memory\n");
    EXPECT_EQ(folder.Names(), before);
    for (const std::string out : {"out.pbm", "out.png"}) {
        const RdsRun large = RunRds(folder.path(), {"--size", "32767x32767", "depth.pgm", out},
                                    {.memory = 128L << 20});
        EXPECT_EQ(large.status, 0) << out << ": " << large.err;
        std::filesystem::remove(folder / out);
    }
}

// Threads that each reserve a stack larger than the memory left cannot start: their bands are
// made all the same, the stereogram as on threads.
TEST_F(Rds, ThreadsThatCannotStartLeaveTheStereogramWhole) {
    if (kAddressSpaceUnbounded) GTEST_SKIP() << "the address checks reserve more than any bound";
    const RdsRun run = RunRds(folder.path(), {"--size", "2000x1000", "depth.pgm", "out.pbm"},
                              {.memory = 1500L << 20, .threadStack = 1000L << 20});
    ASSERT_EQ(run.status, 0) << run.err;
    StereogramSettings settings = kDefaults;
    settings.bmpx = 2000;
    settings.bmpy = 1000;
    EXPECT_TRUE(Decode(folder / "out.pbm") == Expected({depth}, settings, false)[0]);
}

// The rows made on every processor, on one thread, and held to one processor give the same
// file in each format that writes its rows as they come, at a size whose rows go out in
// several blocks; and the same dots as the engine makes.
TEST_F(Rds, OneThreadOneProcessorAndEveryProcessorWriteTheSameBytes) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const cpu_set_t first = FirstCpuOf(all);
    const std::vector<std::string> size = {"--size", "4100x2600"};
    for (const std::string out : {"out.pbm", "out.bmp", "out.ppm"}) {
        std::vector<std::string> args = size;
        if (out == "out.ppm") args.push_back("--colour");
        args.insert(args.end(), {"depth.pgm", out});
        std::vector<std::string> files;
        for (const std::string threads : {"", "1", "15"}) {
            std::vector<std::string> run = args;
            if (!threads.empty()) run.insert(run.begin(), {"--threads", threads});
            const RdsRun made = RunRds(folder.path(), run);
            ASSERT_EQ(made.status, 0) << made.err;
            files.push_back(ReadAll(folder / out));
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof first, &first), 0);
        const RdsRun held = RunRds(folder.path(), args);
        ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
        ASSERT_EQ(held.status, 0) << held.err;
        files.push_back(ReadAll(folder / out));
        for (std::size_t i = 1; i < files.size(); ++i)
            EXPECT_TRUE(files[i] == files[0]) << out << ", run " << i;
        if (out == "out.ppm") continue;
        StereogramSettings settings = kDefaults;
        settings.bmpx = 4100;
        settings.bmpy = 2600;
        EXPECT_TRUE(Decode(folder / out) == Expected({depth}, settings, false)[0]) << out;
    }
}

// "-" reads the depth picture from standard input and writes a PBM to standard output, pipes
// or files; a .bmp on standard input is told by its first bytes.
TEST_F(Rds, ReadsStandardInputAndWritesStandardOutput) {
    WriteAll(folder / "depth.bmp", GreyBmp(depth));
    WriteAll(folder / "junk", "this is no picture\n");
    const Dots expected = Expected({depth}, kDefaults)[0];
    for (const std::string input : {"depth.pgm", "depth.bmp"}) {
        const RdsRun piped = RunRds(folder.path(), {"-", "-"}, {.pipedInput = input});
        ASSERT_EQ(piped.status, 0) << input << ": " << piped.err;
        EXPECT_TRUE(DecodePbm(piped.out) == expected) << input;
        const RdsRun pipedIn = RunRds(folder.path(), {"-", "out.png"}, {.pipedInput = input});
        ASSERT_EQ(pipedIn.status, 0) << input << ": " << pipedIn.err;
        EXPECT_TRUE(Decode(folder / "out.png") == expected) << input;
    }
    const RdsRun toFile = RunRds(folder.path(), {"depth.pgm", "-"});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_TRUE(DecodePbm(toFile.out) == expected);

    const RdsRun junk = RunRds(folder.path(), {"-", "-"}, {.pipedInput = "junk"});
    EXPECT_EQ(junk.status, 1);
    EXPECT_EQ(junk.err, "kavelo-rds: standard input: not a picture kavelo-rds reads\n");
    EXPECT_EQ(junk.out, "");
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"depth.bmp", "depth.pgm", "junk", "out.png"}));
}
