// The whole of "Open..." on any bytes: the reader (.bmp, or any picture the layer reads, made
// greys), the grey palette of the picture's table, the conversion to a device bitmap with its
// RLE decoding, and the pixels read back. What the reader accepts must become a bitmap of the
// picture's own size whose every row reads back, and nothing may be left behind.
#include "images/bitmap.h"
#include "images/dibutil.h"
#include "images/file.h"
#include "images/picture_file.h"
#include "platform/kernel/seam.h"
#include "tools/fuzz/fuzz_support.h"

#include <vector>

namespace {

// Reads every pixel of the bitmap back as 24-bit rows, as the program's later steps do.
void ReadBack(HBITMAP bitmap, LONG width, LONG height) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    fuzz::Require(info.bmWidth == width && info.bmHeight == height, "a bitmap of another size");
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 24;
    std::vector<BYTE> rows((static_cast<std::size_t>(width) * 3 + 3) / 4 * 4 * height);
    const HDC screen = GetDC(0);
    const int read = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), rows.data(), &header,
                               DIB_RGB_COLORS);
    ReleaseDC(0, screen);
    fuzz::Require(read == height, "the rows do not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int blocks = platform::seam::GlobalBlocksInUse();
    const HANDLE dib = fuzz::ReadInput(data, size, ReadPictureFile);
    if (dib != 0 && GlobalSize(dib) > sizeof(BITMAPFILEHEADER)) {
        const LPSTR bytes = static_cast<LPSTR>(GlobalLock(dib));
        const auto width = static_cast<LONG>(DIBWidth(bytes));
        const auto height = static_cast<LONG>(DIBHeight(bytes));
        GlobalUnlock(dib);
        const HPALETTE greys = DIBPaletteToGrey(dib);
        const HBITMAP picture = DIBToBitmap(dib, greys);
        fuzz::Require(picture != 0, "an accepted picture does not open");
        ReadBack(picture, width, height);
        DeleteObject(picture);
        DeleteObject(greys);
    }
    if (dib != 0) DestroyDIB(dib);
    fuzz::RequireNothingLeft(blocks);
    return 0;
}
