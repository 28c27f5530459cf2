/*
 * Runs kavelo-rds as a separate program on a small depth scene and checks its colour stereograms.
 * The fixture writes the scene and one texture, as PPM and as PNG, into a folder; a test runs the
 * program there and decodes what it wrote into plain RGB rows. Textured output is checked against
 * the texture and then against itself through the linking rule, random colour against the engine
 * called in-process. The remaining tests check the exact error line and that a failed run leaves
 * no new file.
 */
#include "generator/colour_stereogram.h"
#include "generator/depth_shift.h"
#include "generator/grey_views.h"
#include "pictures.h"
#include "run.h"
#include <QImage>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A colour picture read back, red, green and blue a pixel, top-down.
ColourPicture DecodePpm(const std::string& file) {
    ColourPicture out;
    int width = 0, height = 0, consumed = 0;
    // sscanf doesn't count %n in its result, so 2 means both width and height were read.
    EXPECT_EQ(std::sscanf(file.c_str(), "P6\n%d %d\n255\n%n", &width, &height, &consumed), 2);
    out.width = short(width);
    out.height = short(height);
    EXPECT_EQ(file.size(), consumed + std::size_t(3) * width * height);
    out.rgb.assign(file.begin() + consumed, file.end());
    return out;
}

ColourPicture DecodeColourPng(const std::filesystem::path& path) {
    const QImage image =
        QImage(QString::fromStdString(path.string()), "PNG").convertToFormat(QImage::Format_RGB888);
    ColourPicture out{short(image.width()), short(image.height()), {}};
    // QImage pads each row to a multiple of four bytes, so rows are copied one at a time, 3 *
    // width bytes each, to keep rgb packed.
    for (int y = 0; y < image.height(); ++y)
        out.rgb.insert(out.rgb.end(), image.constScanLine(y),
                       image.constScanLine(y) + 3 * out.width);
    return out;
}

ColourPicture DecodeColour(const std::filesystem::path& path) {
    // Whatever doesn't end in .png is parsed as a raw PPM.
    return path.extension() == ".png" ? DecodeColourPng(path) : DecodePpm(ReadAll(path));
}

std::string Ppm(const ColourPicture& picture) {
    return "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) +
           "\n255\n" + std::string(picture.rgb.begin(), picture.rgb.end());
}

std::array<BYTE, 3> Pixel(const ColourPicture& picture, int x, int y) {
    // Three bytes a pixel, rows packed: in a picture 320 wide, pixel (2, 1) starts at byte 3 * 322
    // = 966.
    const BYTE* p = picture.rgb.data() + 3 * (std::size_t(y) * picture.width + x);
    return {p[0], p[1], p[2]};
}

// A scene of every height: a ramp from the background to white across the top half, and a
// white square raised from the background below it.
Picture Scene() {
    Picture scene{320, 120, std::vector<BYTE>(320 * 120)};
    // The ramp runs from grey 0 at column 0 through 127 at column 160 to 255 at column 319, so the
    // top rows link through the whole range of greys. The square covers columns 120 to 199 and
    // rows 70 to 109.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            scene.greys[y * 320 + x] = y < 60 ? BYTE(x * 255 / 319)
                                       : x >= 120 && x < 200 && y >= 70 && y < 110 ? 255
                                                                                   : 0;
    return scene;
}

ColourPicture Texture() {
    // Neither side divides the strip or the picture evenly: a strip of 100 holds four tiles and 8
    // columns, 120 rows hold seven tiles and one row, so wrapping is tested both ways.
    ColourPicture texture{23, 17, std::vector<BYTE>(3 * 23 * 17)};
    Random random(11);
    for (BYTE& sample : texture.rgb)
        sample = BYTE(random.Draw() >> 3);
    return texture;
}

class ColourDots : public testing::Test {
  protected:
    Folder folder;
    const Picture scene = Scene();
    const ColourPicture texture = Texture();
    void SetUp() override {
        WriteAll(folder / "scene.pgm", Pgm(scene));
        WriteAll(folder / "texture.ppm", Ppm(texture));
        // The row length is given because these rows are packed at 69 bytes, while QImage would
        // otherwise expect them aligned to four. Both texture files hold the same samples, so a
        // case may name either.
        QImage(texture.rgb.data(), texture.width, texture.height, 3 * texture.width,
               QImage::Format_RGB888)
            .save(QString::fromStdString((folder / "texture.png").string()), "PNG");
    }
};

} // namespace

// Read back, every strip is the texture tiled, every dot past it the dot the rule links it to,
// and the focal squares are black over the top rows.
TEST_F(ColourDots, ATexturedStereogramsStripsLinkByTheDotRule) {
    // offset and crossEyed restate what the options ask for; 100 is the distance when none is
    // given. --no-focal-dots has to come last in its list, since the loop looks for it only there.
    const struct {
        std::vector<std::string> options;
        int offset;
        bool crossEyed;
    } cases[] = {
        {{"--texture", "texture.ppm"}, 100, false},
        {{"--texture=texture.png", "--dot-distance", "61", "--cross-eyed"}, 61, true},
        {{"--texture", "texture.ppm", "--threads", "4", "--dot-distance", "33"}, 33, false},
        {{"--texture", "texture.png", "--dot-distance", "40", "--no-focal-dots"}, 40, false},
    };
    for (const auto& c : cases) {
        for (const std::string out : {"out.png", "out.ppm"}) {
            std::vector<std::string> args = c.options;
            args.insert(args.end(), {"scene.pgm", out});
            const RdsRun run = RunRds(folder.path(), args);
            ASSERT_EQ(run.status, 0) << run.err;
            const ColourPicture made = DecodeColour(folder / out);
            ASSERT_EQ(made.width, 320);
            ASSERT_EQ(made.height, 120);
            const bool focal = c.options.back() != "--no-focal-dots";
            int unlinked = 0, focalWrong = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 320; ++x) {
                    bool inFocal = false;
                    // Each square is six columns by ten rows. At distance 100 the centres are 110
                    // and 210, covering columns 107 to 112 and 207 to 212; at 61 the half rounds
                    // down to 30, giving 130 and 190.
                    for (const int cx : {160 - c.offset / 2, 160 + c.offset / 2})
                        inFocal |= focal && y < 10 && x >= cx - 3 && x < cx + 3;
                    if (inFocal) {
                        focalWrong += Pixel(made, x, y) != std::array<BYTE, 3>{0, 0, 0};
                        continue;
                    }
                    // The top rows' dots carry on under the focal squares: linked from them
                    // they are seen only where no square lies over their source.
                    if (y < 10 && focal) continue;
                    // The first strip is pinned to the texture, and each later dot to one in the
                    // same row of the output. The grey is taken one distance to the left: at
                    // distance 100, dot (250, 80) uses the grey at column 150, which is 255 inside
                    // the square, and must equal the dot at 150 plus that grey's shift.
                    const auto expected =
                        x < c.offset
                            ? Pixel(texture, x % texture.width, y % texture.height)
                            : Pixel(made,
                                    x - c.offset +
                                        LinkShift(scene.greys[y * 320 + x - c.offset], c.crossEyed),
                                    y);
                    unlinked += Pixel(made, x, y) != expected;
                }
            EXPECT_EQ(unlinked, 0) << testing::PrintToString(c.options) << " " << out;
            EXPECT_EQ(focalWrong, 0) << testing::PrintToString(c.options) << " " << out;
        }
    }
}

// Random colour dots are the engine's, whichever way they are written, and a seed and several
// pictures move the generator as black-and-white dots do.
TEST_F(ColourDots, RandomColourDotsAreTheEnginesInEveryColourFormat) {
    const StereogramSettings settings{320, 120, 100, 2, 1, kFarEyed};
    // skip moves the generator past what earlier pictures of the same run used up.
    const auto expected = [&](DWORD seed, int skip) {
        Random random(seed);
        random.Skip(std::size_t(skip));
        std::vector<BYTE> rgb(std::size_t(3) * 320 * 120);
        MakeColourStereogram(
            settings, random, nullptr, GreyDepthReader(scene.greys.data(), 320, 120),
            [&](short y, short count, const BYTE* row) {
                std::copy(row, row + 3 * count, rgb.begin() + std::ptrdiff_t(3) * 320 * y);
            },
            1);
        return rgb;
    };
    const RdsRun files =
        RunRds(folder.path(), {"--colour", "scene.pgm", "out.png", "scene.pgm", "out.ppm"});
    ASSERT_EQ(files.status, 0) << files.err;
    EXPECT_TRUE(DecodeColour(folder / "out.png").rgb == expected(1, 0));
    // The second picture carries on where the first stopped: 100 columns of first strip by 120
    // rows is 12000 steps, one a dot rather than one a colour sample.
    EXPECT_TRUE(DecodeColour(folder / "out.ppm").rgb == expected(1, 100 * 120));
    const RdsRun piped =
        RunRds(folder.path(), {"--colour", "--seed", "9", "-", "-"}, {.pipedInput = "scene.pgm"});
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(DecodePpm(piped.out).rgb == expected(9, 0));
}

// A texture that cannot be read stops the run before any file is made, naming it.
TEST_F(ColourDots, ABadTextureIsOneLineAndStatus1WithNoFile) {
    WriteAll(folder / "junk.png", "this is no picture\n");
    // The header promises 23 * 17 * 3 = 1173 bytes and only 100 follow.
    WriteAll(folder / "cut.ppm", "P6\n23 17\n255\n" + std::string(100, '\0'));
    // All 120000 bytes are present, so the width alone is what gets this file refused.
    WriteAll(folder / "wide.ppm", "P6\n40000 1\n255\n" + std::string(120000, '\0'));
    std::filesystem::create_directory(folder / "folder.png");
    // Listed after the bad textures are made, so a later difference can only come from a run.
    const std::vector<std::string> before = folder.Names();
    const struct {
        std::string texture, message;
    } cases[] = {
        {"missing.png", "missing.png: No such file or directory"},
        {"junk.png", "junk.png: not a picture kavelo-rds reads"},
        {"cut.ppm", "cut.ppm: not a picture kavelo-rds reads"},
        {"wide.ppm", "wide.ppm: too large: 40000 x 1, the most is 32767 x 32767"},
        {"folder.png", "folder.png: not a regular file"},
    };
    for (const auto& c : cases) {
        const RdsRun run = RunRds(folder.path(), {"--texture", c.texture, "scene.pgm", "out.png"});
        EXPECT_EQ(run.status, 1) << c.texture;
        EXPECT_EQ(run.err, "kavelo-rds: " + c.message + "\n");
        EXPECT_EQ(folder.Names(), before) << c.texture;
    }
}

// A disk that fills part of the way leaves no colour file either.
TEST_F(ColourDots, AColourWriteThatFailsLeavesNoFile) {
    for (const std::string out : {"out.png", "out.ppm"}) {
        // The file size limit plays the full disk: the PPM needs 115200 bytes for its pixels
        // alone, so writing stops partway.
        const RdsRun run =
            RunRds(folder.path(), {"--colour", "scene.pgm", out}, {.fileSize = 5000});
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_EQ(run.err, "kavelo-rds: " + out + ": cannot be written: File too large\n");
    }
    // Only the three files from SetUp may remain after both runs.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"scene.pgm", "texture.png", "texture.ppm"}));
}
