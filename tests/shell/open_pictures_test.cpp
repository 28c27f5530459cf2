// Pictures of the common formats, as ImageMagick writes them, open through "Open..." and
// from the command line as the greys (blue + green + red) / 3 of the colours ImageMagick
// reads from them; the depth picture and the stereogram save as PNG with their own pixels.
#include "common/globals.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "tests/shell/program.h"
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using platform::seam::AnswerNextFileDialog;
using platform::seam::AnswerNextMessageBox;
using platform::seam::MessageBoxesShown;
using test::Program;

constexpr WPARAM kOpen = 101, kSave = 103, kSaveStereogram = 113;
constexpr int kWidth = 37, kHeight = 23; // odd, so that every row is padded

void Shell(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

struct Format {
    const char* name;
    const char* file;    // the fixture's name, whose extension ImageMagick writes by
    const char* options; // given to convert before the output name
    const char* coder;   // before the output name, when it is not told by the extension
    bool grey;           // made of greys, or of colours
};

const Format kFormats[] = {
    {"png", "picture.png", "-depth 8", "", false},
    {"pngPalette", "picture.png", "-colors 40", "PNG8:", false},
    {"pngHalfTransparent", "picture.png",
     "-depth 8 -alpha set -channel A -evaluate set 50% +channel", "PNG32:", false},
    {"png16", "picture.png", "-depth 16", "PNG48:", false},
    {"png16Grey", "picture.png", "-depth 16 -define png:bit-depth=16 -define png:color-type=0",
     "PNG:", true},
    {"jpeg", "picture.jpg", "-quality 85", "", false},
    {"jpegGrey", "picture.jpg", "-quality 85", "", true},
    {"pgm", "picture.pgm", "-depth 8", "", true},
    {"ppm", "picture.ppm", "-depth 8", "", false},
    {"tiff", "picture.tif", "-depth 8 -compress LZW", "", false},
    {"tiff16", "picture.tif", "-depth 16 -compress LZW", "", false},
    {"webp", "picture.webp", "-quality 80", "", false},
};

void PrintTo(const Format& format, std::ostream* out) {
    *out << format.name;
}

// The picture in the file as ImageMagick reads it, in 16 bits a channel, each channel
// rounded to the nearest 8-bit value (ImageMagick's own 8 bits cut it instead), then made
// greys by the rule.
std::string ExpectedGreys(const test::TempDir& dir, const std::string& file) {
    const std::string rgb = dir.File("expected.rgb");
    Shell("convert " + file + " -alpha off -depth 16 -endian MSB rgb:" + rgb);
    const std::string colours = test::ReadFile(rgb);
    auto channel = [&](std::size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(colours.data() + at);
        return ((unsigned{p[0]} << 8 | p[1]) + 128u) / 257u;
    };
    std::string greys;
    for (std::size_t i = 0; i + 5 < colours.size(); i += 6)
        greys.push_back(static_cast<char>((channel(i) + channel(i + 2) + channel(i + 4)) / 3));
    return greys;
}

// The picture in the file as 8-bit greys, as ImageMagick reads it.
std::string GreysOf(const test::TempDir& dir, const std::string& file) {
    const std::string grey = dir.File("read.gray");
    Shell("convert " + file + " -depth 8 gray:" + grey);
    return test::ReadFile(grey);
}

// The fixture of a format: greys or colours spread over the picture, so that neighbours
// differ and a 16-bit picture holds values between those of 8 bits.
void MakePicture(const Format& format, const std::string& path) {
    const std::string corners = format.grey ? "'0,0 black 36,0 gray40 0,22 gray75 36,22 white'"
                                            : "'0,0 red 36,0 yellow 0,22 blue 36,22 white'";
    Shell("convert -size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
          " xc: -sparse-color bilinear " + corners + (format.grey ? " -colorspace Gray " : " ") +
          format.options + " " + format.coder + path);
}

enum class Way { Open, CommandLine };

// A case's name, and the way its file is opened.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<std::tuple<Case, Way>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Way::Open ? "_Open" : "_CommandLine");
}

class PictureOpens : public Program, public testing::WithParamInterface<std::tuple<Format, Way>> {
  protected:
    void Starting() override {
        MakePicture(format(), path);
        if (way() == Way::CommandLine) OpenNamedFile(path.c_str());
    }
    const Format& format() const { return std::get<0>(GetParam()); }
    Way way() const { return std::get<1>(GetParam()); }

    test::TempDir dir;
    const std::string path = dir.File(format().file);
};

TEST_P(PictureOpens, WithTheGreysOfItsColours) {
    if (way() == Way::Open) {
        AnswerNextFileDialog(path);
        Command(kOpen);
    }
    for (const auto& box : MessageBoxesShown())
        ADD_FAILURE() << box.text;
    EXPECT_EQ(depthChanged, 0);
    const std::string saved = dir.File("depth.bmp");
    AnswerNextFileDialog(saved);
    Command(kSave);
    const std::string expected = ExpectedGreys(dir, path);
    ASSERT_EQ(expected.size(), std::size_t{kWidth * kHeight});
    const std::string greys = GreysOf(dir, saved);
    ASSERT_EQ(greys.size(), expected.size()); // the picture kept its own size
    int wrong = 0;
    for (std::size_t i = 0; i < greys.size(); ++i)
        if (greys[i] != expected[i] && ++wrong <= 3)
            ADD_FAILURE() << "at " << i % kWidth << "," << i / kWidth << ": "
                          << int(static_cast<unsigned char>(greys[i])) << " for "
                          << int(static_cast<unsigned char>(expected[i]));
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureOpens,
                         testing::Combine(testing::ValuesIn(kFormats),
                                          testing::Values(Way::Open, Way::CommandLine)),
                         CaseName<Format>);

// Files that hold no picture Kavelo can read, each told and leaving the canvas as it was.
struct Unreadable {
    const char* name;
    const char* file;
    // Makes the file from a whole PNG at `png`.
    std::string (*make)(const std::string& png);
};

const Unreadable kUnreadable[] = {
    {"words", "notes.png", [](const std::string&) { return std::string("no picture here"); }},
    {"truncatedPng", "cut.png",
     [](const std::string& png) { return png.substr(0, png.size() * 2 / 3); }},
    {"pngHeaderOnly", "header.png", [](const std::string& png) { return png.substr(0, 33); }},
    {"emptyFile", "empty.png", [](const std::string&) { return std::string(); }},
    {"truncatedBmp", "cut.bmp",
     [](const std::string&) {
         const std::string bmp =
             test::Bmp8(4, 4, {{0, 0, 0, 0}, {9, 9, 9, 0}}, std::vector<BYTE>(16, 1));
         return bmp.substr(0, bmp.size() - 8);
     }},
};

void PrintTo(const Unreadable& unreadable, std::ostream* out) {
    *out << unreadable.name;
}

class UnreadableFile : public Program,
                       public testing::WithParamInterface<std::tuple<Unreadable, Way>> {
  protected:
    void Starting() override {
        const Unreadable& unreadable = std::get<0>(GetParam());
        const std::string png = dir.File("whole.png");
        // A picture large enough that two thirds of it stop inside the pixels.
        Shell("convert -size 200x150 plasma:fractal -seed 7 " + png);
        test::WriteFile(path, unreadable.make(test::ReadFile(png)));
        if (way() == Way::CommandLine) {
            AnswerNextMessageBox(IDOK);
            OpenNamedFile(path.c_str());
        }
    }
    Way way() const { return std::get<1>(GetParam()); }

    test::TempDir dir;
    const std::string path = dir.File(std::get<0>(GetParam()).file);
};

TEST_P(UnreadableFile, IsToldAndLeavesTheCanvas) {
    if (way() == Way::Open) {
        test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(33, 33, 33));
        AnswerNextMessageBox(IDOK);
        AnswerNextFileDialog(path);
        Command(kOpen);
    }
    ASSERT_EQ(MessageBoxesShown().size(), 1u);
    EXPECT_EQ(MessageBoxesShown().back().text, "Not a DIB file!");
    const test::Pixels canvas = test::ReadBitmap(bmptmp);
    ASSERT_EQ(canvas.width, 640);
    const std::uint32_t was = way() == Way::Open ? 0x212121u : test::kBlack;
    for (std::uint32_t pixel : canvas.rgb)
        ASSERT_EQ(pixel, was);
    EXPECT_EQ(depthChanged, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFile,
                         testing::Combine(testing::ValuesIn(kUnreadable),
                                          testing::Values(Way::Open, Way::CommandLine)),
                         CaseName<Unreadable>);

// The IHDR chunk's bit depth and colour type of a PNG file.
std::pair<int, int> PngForm(const std::string& png) {
    if (png.size() < 26 || png.compare(1, 3, "PNG") != 0) return {-1, -1};
    return {static_cast<unsigned char>(png[24]), static_cast<unsigned char>(png[25])};
}

constexpr int kGreyType = 0, kPaletteType = 3;

TEST_F(Program, SaveWritesPngForANameEndingInPngOfAnyCase) {
    test::TempDir dir;
    test::FillBitmap(bmptmp, {10, 20, 300, 200}, RGB(200, 200, 200));
    test::FillBitmap(bmptmp, {50, 60, 70, 80}, RGB(7, 7, 7));
    const std::string bmp = dir.File("depth.bmp");
    AnswerNextFileDialog(bmp);
    Command(kSave);
    for (const char* name : {"depth.png", "depth.PNG", "depth.Png"}) {
        SCOPED_TRACE(name);
        const std::string png = dir.File(name);
        AnswerNextFileDialog(png);
        Command(kSave);
        const auto form = PngForm(test::ReadFile(png));
        EXPECT_EQ(form.first, 8);
        EXPECT_TRUE(form.second == kGreyType || form.second == kPaletteType) << form.second;
        EXPECT_EQ(GreysOf(dir, png), GreysOf(dir, bmp));
    }
    for (const auto& box : MessageBoxesShown())
        ADD_FAILURE() << box.text;
    // A name that only holds "png" elsewhere is a .bmp.
    const std::string other = dir.File("png.depth");
    AnswerNextFileDialog(other);
    Command(kSave);
    EXPECT_EQ(test::ReadFile(other).substr(0, 2), "BM");
}

TEST_F(Program, AStereogramSavedAsPngHoldsTheDotsOfItsBmp) {
    test::TempDir dir;
    test::FillBitmap(bmptmp, {100, 100, 400, 300}, RGB(90, 90, 90));
    Command(IDM_MAKERDS);
    const std::string bmp = dir.File("rds.bmp"), png = dir.File("rds.png");
    AnswerNextFileDialog(bmp);
    Command(kSaveStereogram);
    AnswerNextFileDialog(png);
    Command(kSaveStereogram);
    for (const auto& box : MessageBoxesShown())
        ADD_FAILURE() << box.text;
    EXPECT_EQ(stereoChanged, 0);
    const std::string file = test::ReadFile(png);
    EXPECT_EQ(PngForm(file).first, 1);
    const std::string dots = GreysOf(dir, png);
    ASSERT_EQ(dots.size(), 640u * 480u);
    EXPECT_EQ(dots, GreysOf(dir, bmp));
    for (char dot : dots)
        ASSERT_TRUE(dot == '\0' || dot == '\xFF');
}

} // namespace
