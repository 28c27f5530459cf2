#include "generator/dot_rule.h"
#include "generator/grey_views.h"
#include "generator/stereogram.h"
#include "platform/gdi/gdi.h"
#include "run.h"
#include <QImage>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Picture {
    short width, height;
    std::vector<BYTE> greys; // top-down
};

Picture Noise(short width, short height, DWORD seed) {
    Picture picture{width, height, std::vector<BYTE>(std::size_t(width) * height)};
    Random random(seed);
    for (BYTE& g : picture.greys)
        g = BYTE(random.Draw() >> 4);
    return picture;
}

std::string Pgm(const Picture& picture) {
    return "P5\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) +
           "\n255\n" + std::string(picture.greys.begin(), picture.greys.end());
}

template <typename T> void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// An 8-bit .bmp with a grey colour table, as the program saves depth pictures.
std::string GreyBmp(const Picture& picture) {
    const DWORD stride = (picture.width + 3) / 4 * 4, offBits = 14 + 40 + 4 * 256;
    std::string file;
    Put(file, BITMAPFILEHEADER{0x4D42, offBits + stride * picture.height, 0, 0, offBits});
    Put(file, BITMAPINFOHEADER{40, picture.width, picture.height, 1, 8, BI_RGB, 0, 0, 0, 0, 0});
    for (int i = 0; i < 256; ++i)
        Put(file, RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0});
    for (int y = picture.height - 1; y >= 0; --y) {
        file.append(reinterpret_cast<const char*>(&picture.greys[std::size_t(y) * picture.width]),
                    picture.width);
        file.append(stride - picture.width, '\0');
    }
    return file;
}

// A stereogram as dots, 0 black and 255 white, top-down.
struct Dots {
    int width = 0, height = 0;
    std::vector<BYTE> dots;
    bool operator==(const Dots&) const = default;
};

Dots DecodeBmp(const std::string& file) {
    BITMAPFILEHEADER head;
    BITMAPINFOHEADER info;
    std::memcpy(&head, file.data(), sizeof head);
    std::memcpy(&info, file.data() + 14, sizeof info);
    Dots out{info.biWidth, info.biHeight, {}};
    const std::size_t stride = (std::size_t(out.width) + 31) / 32 * 4;
    EXPECT_EQ(file.size(), head.bfOffBits + stride * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const BYTE byte = BYTE(file[head.bfOffBits + (out.height - 1 - y) * stride + x / 8]);
            out.dots.push_back((byte >> (7 - x % 8)) & 1 ? kDotWhite : kDotBlack);
        }
    return out;
}

Dots DecodePbm(const std::string& file) {
    Dots out;
    int consumed = 0;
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

Dots DecodePng(const std::filesystem::path& path) {
    const QImage image(QString::fromStdString(path.string()), "PNG");
    Dots out{image.width(), image.height(), {}};
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.dots.push_back(qGray(image.pixel(x, y)) > 127 ? kDotWhite : kDotBlack);
    return out;
}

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
                           bool ownSize = true) {
    Random random;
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

const StereogramSettings kDefaults{0, 0, 100, 2, 1, kFarEyed};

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
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"depth.pgm", "out.bmp"});
        const RdsRun run = RunRds(folder.path(), args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(Decode(folder / "out.bmp") == Expected({depth}, c.settings, false)[0])
            << testing::PrintToString(c.options);
    }
}

TEST_F(Rds, WritesTheSameDotsAsBmpPngAndPbm) {
    const Dots expected = Expected({depth}, kDefaults)[0];
    for (const std::string out : {"out.bmp", "OUT.PNG", "out.pbm"}) {
        const RdsRun run = RunRds(folder.path(), {"depth.pgm", out});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Decode(folder / out) == expected) << out;
    }
}

TEST_F(Rds, SeveralPicturesContinueOneGenerator) {
    const Picture second = Noise(640, 480, 8);
    WriteAll(folder / "second.bmp", GreyBmp(second));
    const RdsRun run =
        RunRds(folder.path(), {"depth.pgm", "1.bmp", "second.bmp", "2.pbm", "depth.pgm", "3.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Dots> expected = Expected({depth, second, depth}, kDefaults);
    EXPECT_TRUE(Decode(folder / "1.bmp") == expected[0]);
    EXPECT_TRUE(Decode(folder / "2.pbm") == expected[1]);
    EXPECT_TRUE(Decode(folder / "3.png") == expected[2]);
}

TEST_F(Rds, ABmpDepthPictureGivesTheStereogramOfItsGreys) {
    WriteAll(folder / "depth.bmp", GreyBmp(depth));
    ASSERT_EQ(RunRds(folder.path(), {"depth.bmp", "from-bmp.bmp"}).status, 0);
    ASSERT_EQ(RunRds(folder.path(), {"depth.pgm", "from-pgm.bmp"}).status, 0);
    EXPECT_EQ(ReadAll(folder / "from-bmp.bmp"), ReadAll(folder / "from-pgm.bmp"));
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
    for (const char* option : {"--dot-distance", "--dot-density", "--no-focal-dots", "--cross-eyed",
                               "--size", "--version"})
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
        {{"--size", "640", "depth.pgm", "out.bmp"}, "not '640'"},
        {{"--no-focal-dots=1", "depth.pgm", "out.bmp"}, "option --no-focal-dots takes no value"},
        {{"depth.pgm", "out.bmp", "--dot-distance"}, "option --dot-distance needs a value"},
        {{"depth.pgm"}, "needs a DEPTH and an OUT file"},
        {{}, "needs a DEPTH and an OUT file"},
        {{"depth.pgm", "out.bmp", "depth.pgm"}, "needs a DEPTH and an OUT file"},
        {{"depth.pgm", "out.gif"}, "out.gif: the output must end in .bmp, .png or .pbm"},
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
    chmod(folder.path().c_str(), 0777);
    const RdsRun run =
        RunRds(folder.path(), {"locked.pgm", "out.bmp"}, {.user = geteuid() == 0 ? kNobody : -1});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kavelo-rds: locked.pgm: Permission denied\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"depth.pgm", "locked.pgm"}));
}

// A disk that fills up part of the way leaves the old file as it was and no new one.
TEST_F(Rds, AWriteThatFailsKeepsTheOldFile) {
    WriteAll(folder / "out.bmp", "the old file");
    for (const std::string out : {"out.bmp", "out.pbm", "out.png"}) {
        if (out != "out.bmp") WriteAll(folder / out, "the old file");
        const RdsRun run = RunRds(folder.path(), {"depth.pgm", out}, {.fileSize = 1000});
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_EQ(run.err, "kavelo-rds: " + out + ": cannot be written: File too large\n");
        EXPECT_EQ(ReadAll(folder / out), "the old file");
    }
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"depth.pgm", "out.bmp", "out.pbm", "out.png"}));
}
