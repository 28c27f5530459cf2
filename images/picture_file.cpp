/*
 * Picks how to load a picture by the file's content and how to save it by the file's name. A load
 * reads the first 14 bytes; a .bmp signature sends them to the .bmp reader, anything else puts
 * them at the head of a block that takes the rest of the file for decoding and greying. The caller
 * owns the DIB that comes back, while blocks used on the way are freed here.
 */
#include "images/picture_file.h"

#include "images/bitmap.h"
#include "images/errors.h"
#include "images/file.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr WORD kBmpSignature = 0x4D42; // "BM"

// The picture in a file whose first `count` bytes are `start`, read whole and decoded by the
// layer, as greys.
HANDLE ReadOtherPicture(HFILE file, LONG length, const void* start, UINT count) {
    // Nothing would be left to read, and the unsigned length - count below would wrap.
    if (length <= static_cast<LONG>(count)) return 0;
    const HANDLE bytes = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(length));
    if (bytes == 0) return 0;
    auto* block = static_cast<BYTE*>(GlobalLock(bytes));
    std::memcpy(block, start, count);
    // The file already stands after the first count bytes, so only the remainder is read, behind
    // the copied start.
    const bool read = MyRead(file, block + count, static_cast<DWORD>(length) - count);
    GlobalUnlock(bytes);
    const HANDLE colours = read ? DecodePictureDIB(bytes) : 0;
    GlobalFree(bytes);
    if (colours == 0) return 0;
    const HANDLE greys = GreyDIB(colours);
    GlobalFree(colours);
    return greys;
}

bool NamesPng(LPCSTR name) {
    const std::size_t length = std::strlen(name);
    // The length test keeps the pointer from falling before the start of a short name.
    return length >= 4 && strcasecmp(name + length - 4, ".png") == 0;
}

WORD SavePng(HANDLE hDib, LPCSTR lpFileName) {
    if (hDib == 0) return kErrInvalidHandle;
    // Encoded before the file is created, so that a DIB that cannot be encoded leaves the old file
    // alone.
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

HANDLE ReadPictureFile(HFILE hFile) {
    const LONG length = filelength(hFile);
    BITMAPFILEHEADER header{};
    const UINT count = _lread(hFile, &header, sizeof header);
    if (count == static_cast<UINT>(HFILE_ERROR)) return 0;
    // A file shorter than the header is no error here; it goes on to the other branch.
    if (count == sizeof header && header.bfType == kBmpSignature)
        return ReadDIBAfterHeader(hFile, length, header);
    return ReadOtherPicture(hFile, length, &header, count);
}

HANDLE LoadPicture(LPCSTR lpFileName) {
    OFSTRUCT of;
    const HFILE file = OpenFile(lpFileName, &of, OF_READ);
    if (file == HFILE_ERROR) {
        DIBError(kErrFileNotFound);
        return 0;
    }
    SetCursor(LoadCursor(0, IDC_WAIT));
    const HANDLE dib = ReadPictureFile(file);
    _lclose(file);
    SetCursor(LoadCursor(0, IDC_ARROW));
    if (dib == 0) DIBError(kErrNotDIB);
    return dib;
}

WORD SavePicture(HANDLE hDib, LPCSTR lpFileName) {
    return NamesPng(lpFileName) ? SavePng(hDib, lpFileName) : SaveDIB(hDib, lpFileName);
}
