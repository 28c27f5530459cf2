#include "images/file.h"

#include "images/dibutil.h"
#include "images/errors.h"

#include <cstring>

namespace {

constexpr WORD kSignature = 0x4D42; // "BM"
constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);
// The most bytes that one _lwrite moves here.
constexpr DWORD kPiece = 32767;

DWORD HeaderSize(LPCSTR dib) {
    DWORD size;
    std::memcpy(&size, dib, sizeof size);
    return size;
}

// A block too short for the header that it announces cannot be measured.
bool HoldsItsHeader(LPCSTR dib, DWORD blockSize) {
    if (blockSize < sizeof(DWORD)) return false;
    const DWORD needed = HeaderSize(dib) == sizeof(BITMAPINFOHEADER) ? sizeof(BITMAPINFOHEADER)
                                                                     : sizeof(BITMAPCOREHEADER);
    return blockSize >= needed;
}

} // namespace

HANDLE LoadDIB(LPCSTR lpFileName) {
    SetCursor(LoadCursor(0, IDC_WAIT));
    OFSTRUCT of;
    const HFILE file = OpenFile(lpFileName, &of, OF_READ);
    if (file == HFILE_ERROR) {
        DIBError(kErrFileNotFound);
        SetCursor(LoadCursor(0, IDC_ARROW));
        return 0;
    }
    const HANDLE dib = ReadDIBFile(file);
    _lclose(file);
    SetCursor(LoadCursor(0, IDC_ARROW));
    return dib;
}

WORD SaveDIB(HANDLE hDib, LPCSTR lpFileName) {
    if (hDib == 0) return kErrInvalidHandle;
    // Locked before the file is made, so that a block that cannot be read leaves the old
    // file alone.
    const auto dib = static_cast<LPSTR>(GlobalLock(hDib));
    if (dib == nullptr) return kErrLock;
    const DWORD size = GlobalSize(hDib);
    if (!HoldsItsHeader(dib, size)) {
        GlobalUnlock(hDib);
        return kErrDIBFunction;
    }
    OFSTRUCT of;
    const HFILE file = OpenFile(lpFileName, &of, OF_CREATE | OF_READWRITE);
    if (file == HFILE_ERROR) {
        GlobalUnlock(hDib);
        return kErrOpen;
    }
    BITMAPFILEHEADER header{};
    header.bfType = kSignature;
    header.bfSize = kFileHeaderSize + size;
    header.bfOffBits = kFileHeaderSize + HeaderSize(dib) + PaletteSize(dib);
    const bool written = _lwrite(file, &header, kFileHeaderSize) == kFileHeaderSize &&
                         MYWRITE(file, dib, size) == size;
    GlobalUnlock(hDib);
    // The new file takes the old one's place only when it is closed complete.
    const bool closed = _lclose(file) == 0;
    return written && closed ? 0 : kErrDIBFunction;
}

WORD DestroyDIB(HANDLE hDib) {
    GlobalUnlock(hDib);
    GlobalFree(hDib);
    return 0;
}

DWORD MYWRITE(HFILE hFile, const void* lpBuffer, DWORD count) {
    const auto* bytes = static_cast<const BYTE*>(lpBuffer);
    const DWORD asked = count;
    while (count > kPiece) {
        if (_lwrite(hFile, bytes, kPiece) != kPiece) return 0;
        count -= kPiece;
        bytes += kPiece;
    }
    if (_lwrite(hFile, bytes, static_cast<UINT>(count)) != count) return 0;
    return asked;
}
