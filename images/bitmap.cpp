#include "images/bitmap.h"
#include "images/dibutil.h"

#include "common/globals.h"
#include "editor/child.h"

namespace {

// An info header's entry becomes the mean of its three bytes; a core header's keeps its
// colour.
PALETTEENTRY GreyEntry(const BYTE* entry, bool info) {
    const BYTE blue = entry[0], green = entry[1], red = entry[2];
    if (!info) return PALETTEENTRY{red, green, blue, 0};
    const BYTE grey = static_cast<BYTE>((blue + red + green) / 3);
    return PALETTEENTRY{grey, grey, grey, 0};
}

} // namespace

HPALETTE DIBPaletteToGrey(HANDLE hDIB) {
    return PaletteFromDIBTable(hDIB, GreyEntry);
}

void ClearBitmap() {
    const HWND edit = ChldWnd->hWnd;
    HDC dc = GetDC(edit);
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, bmptmp);
    BitBlt(memory, 0, 0, 640, 480, 0, 0, 0, BLACKNESS);
    DeleteDC(memory);
    ReleaseDC(edit, dc);
}
