/*
 * Turns pictures grey by one shared rule, Grey, in three forms: a palette, a device bitmap and a
 * packed DIB. The palette goes through PaletteFromDIBTable with GreyEntry as its callback,
 * GreyBitmap has the window system unpack and repack the pixels, and GreyDIB works on memory
 * alone. The converters return a new object, or 0 on failure, and leave the handle they were given
 * to the caller. ClearBitmap stands apart and blackens the canvas.
 */
#include "images/bitmap.h"
#include "images/dibutil.h"

#include "common/globals.h"
#include "editor/child.h"

#include <cstring>

namespace {

// An info header's entry becomes the mean of its three bytes; a core header's keeps its
// colour.
BYTE Grey(const BYTE* bgr) {
    // The sum is made in int, so 765 does not wrap; the division cuts, so 10, 20 and 31 give 20.
    return static_cast<BYTE>((bgr[0] + bgr[2] + bgr[1]) / 3);
}

PALETTEENTRY GreyEntry(const BYTE* entry, bool info) {
    // A colour table stores blue first and a palette entry red first, hence the reversed order.
    if (!info) return PALETTEENTRY{entry[2], entry[1], entry[0], 0};
    const BYTE grey = Grey(entry);
    return PALETTEENTRY{grey, grey, grey, 0};
}

} // namespace

HPALETTE DIBPaletteToGrey(HANDLE hDIB) {
    return PaletteFromDIBTable(hDIB, GreyEntry);
}

HBITMAP GreyBitmap(HBITMAP picture) {
    BITMAP size{};
    if (!GetObject(picture, sizeof size, &size)) return 0;
    // The picture's pixels as 24-bit rows, made grey in place and given back.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = size.bmWidth;
    header.biHeight = size.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // DIB rows are padded to four bytes: 5 pixels take 15 bytes, stored as 16.
    const DWORD rowBytes = (static_cast<DWORD>(size.bmWidth) * 3 + 3) / 4 * 4;
    const HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE, sizeof header + rowBytes * static_cast<DWORD>(size.bmHeight));
    if (!block) return 0;
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(block));
    info->bmiHeader = header;
    auto* rows = reinterpret_cast<BYTE*>(info) + sizeof header;
    HBITMAP grey = 0;
    const HDC dc = GetDC(0);
    // picture must not be selected into a device context here, or GetDIBits may fail; grey then
    // stays 0 and the clean-up below still runs.
    if (GetDIBits(dc, picture, 0, static_cast<UINT>(size.bmHeight), rows, info, DIB_RGB_COLORS)) {
        for (int y = 0; y < size.bmHeight; ++y) {
            BYTE* pixel = rows + static_cast<DWORD>(y) * rowBytes;
            for (int x = 0; x < size.bmWidth; ++x, pixel += 3)
                pixel[0] = pixel[1] = pixel[2] = Grey(pixel);
        }
        grey = CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, rows, info, DIB_RGB_COLORS);
    }
    ReleaseDC(0, dc);
    GlobalUnlock(block);
    GlobalFree(block);
    return grey;
}

HANDLE GreyDIB(HANDLE hDIB) {
    BITMAPINFOHEADER header;
    // Checked before the copy below, so that the header is not read past the end of the block.
    if (GlobalSize(hDIB) < sizeof header) return 0;
    const auto* in = static_cast<const BYTE*>(GlobalLock(hDIB));
    if (in == nullptr) return 0;
    std::memcpy(&header, in, sizeof header);
    const auto width = static_cast<DWORD>(header.biWidth);
    const auto height = static_cast<DWORD>(header.biHeight);
    // These sizes mean something only for a valid width; they are not used until the test below
    // has passed the sides.
    const DWORD inRow = static_cast<DWORD>(DibRowBytes(width, 24));
    const DWORD outRow = static_cast<DWORD>(DibRowBytes(width, 8));
    // Only a picture the layer could make a bitmap of is measured, so no size overflows.
    if (header.biSize != sizeof header || header.biBitCount != 24 ||
        header.biCompression != BI_RGB || header.biWidth < 1 || header.biHeight < 1 ||
        header.biWidth > kMaxBitmapSide || header.biHeight > kMaxBitmapSide ||
        static_cast<long long>(width) * height > kMaxBitmapPixels ||
        GlobalSize(hDIB) < sizeof header + inRow * height) {
        GlobalUnlock(hDIB);
        return 0;
    }
    constexpr DWORD kTable = 256 * sizeof(RGBQUAD);
    // Zero-filled, so the padding at the end of each row is defined.
    const HANDLE grey =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof header + kTable + outRow * height);
    if (grey == 0) {
        GlobalUnlock(hDIB);
        return 0;
    }
    auto* out = static_cast<BYTE*>(GlobalLock(grey));
    header.biBitCount = 8;
    header.biSizeImage = outRow * height;
    // A count of 0 stands for the full 256 entries at 8 bits, as DIBNumColors reads it.
    header.biClrUsed = header.biClrImportant = 0;
    std::memcpy(out, &header, sizeof header);
    auto* table = reinterpret_cast<RGBQUAD*>(out + sizeof header);
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<BYTE>(i);
        // Entry i is grey i, so a pixel's grey can be stored directly as its index.
        table[i] = RGBQUAD{level, level, level, 0};
    }
    const BYTE* rowsIn = in + sizeof header;
    BYTE* rowsOut = out + sizeof header + kTable;
    // Rows keep their order: bottom-up going in, bottom-up coming out.
    for (DWORD y = 0; y < height; ++y) {
        const BYTE* pixel = rowsIn + y * inRow;
        BYTE* level = rowsOut + y * outRow;
        for (DWORD x = 0; x < width; ++x, pixel += 3)
            level[x] = Grey(pixel);
    }
    GlobalUnlock(grey);
    GlobalUnlock(hDIB);
    return grey;
}

void ClearBitmap() {
    const HWND edit = ChldWnd->hWnd;
    HDC dc = GetDC(edit);
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, bmptmp);
    // BLACKNESS uses no source, so the source context may be 0.
    BitBlt(memory, 0, 0, 640, 480, 0, 0, 0, BLACKNESS);
    DeleteDC(memory);
    ReleaseDC(edit, dc);
}
