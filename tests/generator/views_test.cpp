#include "generator/dib_views.h"
#include "generator/grey_views.h"
#include "synthesis.h"
#include <vector>

namespace {

constexpr short kRows = 480;
// Bits already in the stereogram before a run, so dropped columns show.
constexpr BYTE kOldBits = 0xA5;

std::size_t RowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

} // namespace

// The edit window reads the canvas as a 32-bit DIB (24 bits read the same) and stores the
// stereogram as a 1-bit DIB; both must give the image of the plain grey views, including the
// padding, the bottom-up order, the bits of a partly written byte and the points outside a small
// canvas.
TEST(DibViews, GiveTheImageOfThePlainViews) {
    const struct {
        short canvasWidth, canvasHeight, bmpx, outputWidth;
        int canvasBits;
    } cases[] = {{640, 480, 640, 640, 24}, {301, 157, 640, 640, 24}, {640, 480, 637, 640, 24},
                 {640, 480, 640, 637, 24}, {640, 480, 640, 640, 32}, {301, 157, 640, 640, 32},
                 {637, 480, 637, 637, 32}};
    for (const auto& c : cases) {
        const int pixelBytes = c.canvasBits / 8;
        const std::size_t colourStride = RowBytes(c.canvasWidth, c.canvasBits);
        std::vector<BYTE> colour(colourStride * c.canvasHeight);
        std::vector<BYTE> grey(std::size_t(c.canvasWidth) * c.canvasHeight);
        Random noise;
        for (int y = 0; y < c.canvasHeight; ++y)
            for (int x = 0; x < c.canvasWidth; ++x) {
                BYTE* bgr = &colour[(c.canvasHeight - 1 - y) * colourStride + pixelBytes * x];
                for (int i = 0; i < pixelBytes; ++i)
                    bgr[i] = BYTE(noise.Draw());
                grey[y * c.canvasWidth + x] = BYTE((bgr[0] + bgr[1] + bgr[2]) / 3);
            }

        const std::size_t bitStride = RowBytes(c.outputWidth, 1);
        std::vector<BYTE> bits(bitStride * kRows, kOldBits);
        std::vector<BYTE> plain(std::size_t(c.outputWidth) * kRows);
        for (std::size_t i = 0; i < plain.size(); ++i)
            plain[i] = (kOldBits >> (7 - i % c.outputWidth % 8)) & 1 ? 255 : 0;

        StereogramSettings settings = kDefaults;
        settings.bmpx = c.bmpx;
        Random forDib, forPlain;
        ASSERT_TRUE(
            Synthesise(settings, forDib,
                       DibDepthReader(colour.data(), c.canvasWidth, c.canvasHeight, c.canvasBits),
                       Dib1DotWriter(bits.data(), c.outputWidth, kRows)));
        ASSERT_TRUE(Synthesise(settings, forPlain,
                               GreyDepthReader(grey.data(), c.canvasWidth, c.canvasHeight),
                               GreyDotWriter(plain.data(), c.outputWidth, kRows)));

        int mismatches = 0;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < c.outputWidth; ++x) {
                const BYTE bit = (bits[(kRows - 1 - y) * bitStride + x / 8] >> (7 - x % 8)) & 1;
                mismatches += (bit ? 255 : 0) != plain[y * c.outputWidth + x];
            }
        EXPECT_EQ(mismatches, 0) << "canvas " << c.canvasWidth << " x " << c.canvasHeight << " at "
                                 << c.canvasBits << " bits, bmpx " << c.bmpx << ", output width "
                                 << c.outputWidth;
    }
}
