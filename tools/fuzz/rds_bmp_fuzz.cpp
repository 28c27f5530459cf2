// kavelo-rds's .bmp reader on any bytes, held to the program: the file opened as "Open..."
// opens it (the reader, the palette of its table, grey or in the table's own colours, the
// device bitmap made through it) and read back at 32 bits must give the same greys and the
// same colours that kavelo-rds gives without the drawing layer, or both must refuse it; and
// nothing may be left behind.
#include "images/bitmap.h"
#include "images/dibutil.h"
#include "images/file.h"
#include "platform/kernel/seam.h"
#include "rds/announced_size.h"
#include "rds/bmp_picture.h"
#include "tools/fuzz/fuzz_support.h"
#include <cstdio>
#include <vector>

namespace {

struct Pixels {
    short width = 0, height = 0;
    std::vector<BYTE> bytes; // top-down rows, `kept` bytes a pixel
    bool operator==(const Pixels&) const = default;
};

// The program's canvas of the file, each pixel its grey (B + G + R) / 3 (kept 1) or its red,
// green and blue (kept 3); false when the program opens nothing.
bool ProgramPixels(const std::string& path, int kept, Pixels* pixels) {
    OFSTRUCT of;
    const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
    fuzz::Require(file != HFILE_ERROR, "the input cannot be opened");
    const HANDLE dib = ReadDIBFile(file);
    _lclose(file);
    if (!dib) return false;
    const HPALETTE palette = kept == 3 ? CreateDIBPalette(dib) : DIBPaletteToGrey(dib);
    const HBITMAP bitmap = DIBToBitmap(dib, palette);
    if (palette) DeleteObject(palette);
    DestroyDIB(dib);
    if (!bitmap) return false;
    BITMAP size{};
    GetObject(bitmap, sizeof size, &size);
    pixels->width = size.bmWidth;
    pixels->height = size.bmHeight;
    const auto width = std::size_t(size.bmWidth);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{
        sizeof(BITMAPINFOHEADER), size.bmWidth, size.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> rows(4 * width * std::size_t(size.bmHeight));
    const HDC dc = CreateCompatibleDC(0);
    const int read =
        GetDIBits(dc, bitmap, 0, UINT(size.bmHeight), rows.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(bitmap);
    fuzz::Require(read == size.bmHeight, "the program's bitmap does not read back");
    for (int y = size.bmHeight - 1; y >= 0; --y)
        for (std::size_t x = 0; x < width; ++x) {
            const BYTE* pixel = rows.data() + 4 * (std::size_t(y) * width + x);
            if (kept == 1)
                pixels->bytes.push_back(BYTE((pixel[0] + pixel[1] + pixel[2]) / 3));
            else
                pixels->bytes.insert(pixels->bytes.end(), {pixel[2], pixel[1], pixel[0]});
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int blocks = platform::seam::GlobalBlocksInUse();
    const std::string path = fuzz::WriteInput(data, size, ".bmp");
    // Pictures too large to decode twice in a fuzz run's memory are left to the tests.
    const auto announced = AnnouncedSize(path);
    constexpr long kMostSide = 2048;
    if (!announced || (announced->first <= kMostSide && announced->second <= kMostSide)) {
        std::string error;
        Pixels program;
        const bool opened = ProgramPixels(path, 1, &program);
        DepthPicture depth;
        const bool read = ReadBmp(path, &depth, &error);
        fuzz::Require(read == opened, read ? "kavelo-rds takes a .bmp the program refuses"
                                           : "kavelo-rds refuses a .bmp the program opens");
        if (read) {
            fuzz::Require(Pixels{depth.width, depth.height, depth.greys} == program,
                          "greys other than the program's");
            Pixels colours;
            ColourPicture pattern;
            fuzz::Require(ProgramPixels(path, 3, &colours) &&
                              ReadBmpColours(path, &pattern, &error),
                          "a .bmp read in greys is refused in colours");
            fuzz::Require(Pixels{pattern.width, pattern.height, pattern.rgb} == colours,
                          "colours other than the program's");
        } else {
            fuzz::Require(!error.empty(), "a refusal without a reason");
        }
    }
    std::remove(path.c_str());
    fuzz::RequireNothingLeft(blocks);
    return 0;
}
