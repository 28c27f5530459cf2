#include "images/file.h"

#include "images/dibread.h"
#include "images/dibutil.h"
#include "images/errors.h"

#include <cstring>

namespace {

constexpr WORD kSignature = 0x4D42; // "BM"
constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);
// The most bytes that one _lread or _lwrite moves here.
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

HANDLE ReadDIBFile(HFILE hFile) {
    const LONG length = filelength(hFile);
    BITMAPFILEHEADER header;
    if (_lread(hFile, &header, kFileHeaderSize) != kFileHeaderSize || header.bfType != kSignature)
        return 0;
    return ReadDIBAfterHeader(hFile, length, header);
}

HANDLE ReadDIBAfterHeader(HFILE hFile, LONG length, const BITMAPFILEHEADER& header) {
    if (length < static_cast<LONG>(kFileHeaderSize)) return 0;
    const DWORD dibSize = static_cast<DWORD>(length) - kFileHeaderSize;
    // A file of nothing but its header gives an empty DIB of spare bytes.
    if (dibSize == 0) return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kFileHeaderSize);
    return ReadPackedDIB(hFile, dibSize, header.bfOffBits);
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

BOOL MyRead(HFILE hFile, void* lpBuffer, DWORD count) {
    auto* bytes = static_cast<BYTE*>(lpBuffer);
    while (count != 0) {
        const UINT piece = static_cast<UINT>(count > kPiece ? kPiece : count);
        if (_lread(hFile, bytes, piece) != piece) return 0;
        count -= piece;
        bytes += piece;
    }
    return 1;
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
