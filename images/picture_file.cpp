#include "images/picture_file.h"

#include "images/bitmap.h"
#include "images/errors.h"
#include "images/file.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr char kBmpSignature[2] = {'B', 'M'};

// The picture in the rest of the file after its first two bytes, read whole and decoded by
// the layer, as greys.
HANDLE ReadOtherPicture(HFILE file, const char (&start)[2]) {
    const LONG length = filelength(file);
    if (length <= static_cast<LONG>(sizeof start)) return 0;
    const HANDLE bytes = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(length));
    if (bytes == 0) return 0;
    auto* block = static_cast<char*>(GlobalLock(bytes));
    std::memcpy(block, start, sizeof start);
    const bool read = MyRead(file, block + sizeof start, static_cast<DWORD>(length) - sizeof start);
    GlobalUnlock(bytes);
    const HANDLE colours = read ? DecodePictureDIB(bytes) : 0;
    GlobalFree(bytes);
    if (colours == 0) return 0;
    const HANDLE greys = GreyDIB(colours);
    GlobalFree(colours);
    return greys;
}

// The .bmp reader takes the file from its start, so it is opened once more.
HANDLE ReadBmpPicture(LPCSTR lpFileName) {
    OFSTRUCT of;
    const HFILE file = OpenFile(lpFileName, &of, OF_READ);
    if (file == HFILE_ERROR) return 0;
    const HANDLE dib = ReadDIBFile(file);
    _lclose(file);
    return dib;
}

bool NamesPng(LPCSTR name) {
    const std::size_t length = std::strlen(name);
    return length >= 4 && strcasecmp(name + length - 4, ".png") == 0;
}

WORD SavePng(HANDLE hDib, LPCSTR lpFileName) {
    if (hDib == 0) return kErrInvalidHandle;
    const HANDLE png = EncodeDIBAsPNG(hDib);
    if (png == 0) return kErrDIBFunction;
    const DWORD size = GlobalSize(png);
    OFSTRUCT of;
    const HFILE file = OpenFile(lpFileName, &of, OF_CREATE | OF_READWRITE);
    if (file == HFILE_ERROR) {
        GlobalFree(png);
        return kErrOpen;
    }
    const bool written = MYWRITE(file, GlobalLock(png), size) == size;
    GlobalUnlock(png);
    GlobalFree(png);
    // As a .bmp, the new file takes the old one's place only when it is closed complete.
    const bool closed = _lclose(file) == 0;
    return written && closed ? 0 : kErrDIBFunction;
}

} // namespace

HANDLE LoadPicture(LPCSTR lpFileName) {
    OFSTRUCT of;
    const HFILE file = OpenFile(lpFileName, &of, OF_READ);
    if (file == HFILE_ERROR) {
        DIBError(kErrFileNotFound);
        return 0;
    }
    SetCursor(LoadCursor(0, IDC_WAIT));
    char start[2] = {};
    const bool whole = _lread(file, start, sizeof start) == sizeof start;
    const bool bmp = whole && std::memcmp(start, kBmpSignature, sizeof start) == 0;
    HANDLE dib = whole && !bmp ? ReadOtherPicture(file, start) : 0;
    _lclose(file);
    if (bmp) dib = ReadBmpPicture(lpFileName);
    SetCursor(LoadCursor(0, IDC_ARROW));
    if (dib == 0) DIBError(kErrNotDIB);
    return dib;
}

WORD SavePicture(HANDLE hDib, LPCSTR lpFileName) {
    return NamesPng(lpFileName) ? SavePng(hDib, lpFileName) : SaveDIB(hDib, lpFileName);
}
