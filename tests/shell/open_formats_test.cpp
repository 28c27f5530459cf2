// Pictures as ImageMagick writes them, in every .bmp form it has, open through "Open..."
// with the pixels that ImageMagick itself reads from them. Pictures with a colour table are
// made of greys, so that their greys are their colours; the others keep their colours.
#include "common/globals.h"
#include "tests/shell/program.h"
#include <cstdlib>
#include <cstring>

namespace {

using test::Program;

constexpr WPARAM kOpen = 101;

struct Form {
    const char* name;
    const char* options; // given to convert before the output name
    const char* input;   // "grey", "colour" or "alpha"
    DWORD headerSize;
    WORD bits;
    DWORD compression;
};

const Form kForms[] = {
    {"BMP2 1 bit", "-type Bilevel BMP2:", "grey", 12, 1, BI_RGB},
    {"BMP2 4 bits", "-type Palette -colors 16 BMP2:", "grey", 12, 4, BI_RGB},
    {"BMP2 8 bits", "-type Palette -colors 200 BMP2:", "grey", 12, 8, BI_RGB},
    {"BMP2 24 bits", "-type TrueColor BMP2:", "colour", 12, 24, BI_RGB},
    {"BMP3 1 bit", "-type Bilevel BMP3:", "grey", 40, 1, BI_RGB},
    {"BMP3 4 bits", "-type Palette -colors 16 -compress None BMP3:", "grey", 40, 4, BI_RGB},
    {"BMP3 8 bits", "-type Palette -colors 200 -compress None BMP3:", "grey", 40, 8, BI_RGB},
    {"BMP3 8 bits RLE", "-type Palette -colors 200 -compress RLE BMP3:", "grey", 40, 8, BI_RLE8},
    {"BMP3 8 bits RLE of 16 greys", "-type Palette -colors 16 -compress RLE BMP3:", "grey", 40, 8,
     BI_RLE8},
    {"BMP3 24 bits", "-type TrueColor BMP3:", "colour", 40, 24, BI_RGB},
    {"BMP3 32 bits", "-type TrueColorAlpha -define bmp3:alpha=true BMP3:", "alpha", 40, 32, BI_RGB},
    {"BMP4 1 bit", "-type Bilevel BMP:", "grey", 108, 1, BI_RGB},
    {"BMP4 4 bits", "-type Palette -colors 16 BMP:", "grey", 124, 4, BI_RGB},
    {"BMP4 8 bits RLE", "-type Palette -colors 200 BMP:", "grey", 124, 8, BI_RLE8},
    {"BMP4 8 bits", "-type Palette -colors 200 -compress None BMP:", "grey", 124, 8, BI_RGB},
    {"BMP4 24 bits", "-type TrueColor BMP:", "colour", 124, 24, BI_RGB},
    {"BMP4 32 bits", "-type TrueColorAlpha -define bmp:format=bmp4 BMP:", "alpha", 124, 32,
     BI_BITFIELDS},
    {"BMP4 16 bits 565", "-type TrueColor -define bmp:subtype=RGB565 BMP:", "colour", 124, 16,
     BI_BITFIELDS},
    {"BMP4 16 bits 555", "-type TrueColor -define bmp:subtype=RGB555 BMP:", "colour", 124, 16,
     BI_BITFIELDS},
    {"BMP4 16 bits 4444", "-type TrueColorAlpha -define bmp:subtype=ARGB4444 BMP:", "alpha", 124,
     16, BI_BITFIELDS},
    {"BMP4 16 bits 1555", "-type TrueColorAlpha -define bmp:subtype=ARGB1555 BMP:", "alpha", 124,
     16, BI_BITFIELDS},
};

template <typename T> T Field(const std::string& file, std::size_t at) {
    T value{};
    if (file.size() >= at + sizeof value) std::memcpy(&value, file.data() + at, sizeof value);
    return value;
}

// The form that the file has: header size, bits per pixel, compression.
std::string FormOf(const std::string& file) {
    const auto headerSize = Field<DWORD>(file, 14);
    const bool core = headerSize == 12;
    return std::to_string(headerSize) + " " + std::to_string(Field<WORD>(file, core ? 24 : 28)) +
           " " + std::to_string(core ? 0 : Field<DWORD>(file, 30));
}

void Shell(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

// The three pictures every form is made from, width x height: greys, colours, and colours
// that fade from opaque to transparent. They are cut from larger ones, so that a picture one
// pixel wide still has its corners apart.
void MakeInputs(const test::TempDir& dir, int width, int height) {
    const std::string cut =
        " -crop " + std::to_string(width) + "x" + std::to_string(height) + "+0+0 +repage ";
    const std::string spread = "convert -size 16x16 xc: -sparse-color bilinear ";
    Shell(spread + "'0,0 black 15,0 gray40 0,15 gray75 15,15 white' -colorspace Gray" + cut +
          dir.File("grey.png"));
    Shell(spread + "'0,0 red 15,0 yellow 0,15 blue 15,15 white'" + cut + dir.File("colour.png"));
    Shell(spread + "'0,0 red 15,0 yellow 0,15 blue 15,15 white' \\( -size 16x16 " +
          "gradient:white-black \\) -alpha off -compose CopyOpacity -composite" + cut +
          dir.File("alpha.png"));
}

TEST_F(Program, PicturesOfEveryFormOpenWithTheirOwnPixels) {
    ASSERT_EQ(std::system("convert -version > /dev/null 2>&1"), 0) << "ImageMagick is missing";
    for (const auto& [width, height] : {std::pair{13, 7}, std::pair{6, 5}, std::pair{1, 3}}) {
        test::TempDir dir;
        MakeInputs(dir, width, height);
        for (const Form& form : kForms) {
            SCOPED_TRACE(std::string(form.name) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
            const std::string bmp = dir.File("picture.bmp"), rgb = dir.File("picture.rgb");
            const std::string input = dir.File(std::string(form.input) + ".png");
            Shell("convert " + input + " " + form.options + bmp);
            // Of a few pixels with few colours ImageMagick writes fewer bits than asked.
            if (width * height > 64) {
                ASSERT_EQ(FormOf(test::ReadFile(bmp)), std::to_string(form.headerSize) + " " +
                                                           std::to_string(form.bits) + " " +
                                                           std::to_string(form.compression));
            }
            // ImageMagick misreads some of its own RLE files (a run into the padding of a
            // row one or two pixels wide spills into the next row): the same picture stored
            // plain tells what they hold.
            std::string told = bmp;
            if (form.compression == BI_RLE8) {
                std::string plain = form.options;
                const std::size_t rle = plain.find("-compress RLE");
                if (rle != std::string::npos) plain.erase(rle, 13);
                told = rgb + ".bmp";
                Shell("convert " + input + " -compress None " + plain + told);
            }
            Shell("convert " + told + " -depth 8 rgb:" + rgb);
            const std::string expected = test::ReadFile(rgb);
            ASSERT_EQ(expected.size(), static_cast<std::size_t>(3 * width * height));

            test::FillBitmap(bmptmp, {0, 0, 640, 480}, RGB(1, 2, 3));
            platform::seam::AnswerNextFileDialog(bmp);
            Command(kOpen);
            const test::Pixels canvas = test::ReadBitmap(bmptmp);
            ASSERT_EQ(canvas.width, width);
            ASSERT_EQ(canvas.height, height);
            int wrong = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const auto* p = reinterpret_cast<const unsigned char*>(expected.data()) +
                                    3 * (y * width + x);
                    const std::uint32_t colour = std::uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
                    if (canvas.at(x, y) != colour && ++wrong <= 3)
                        ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex
                                      << canvas.at(x, y) << " for " << colour;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

} // namespace
