#include "images/reader/dib_file.h"

#include "images/reader/dibread.h"

namespace {

constexpr WORD kSignature = 0x4D42; // "BM"
constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);
// The most bytes that one _lread moves here.
constexpr DWORD kPiece = 32767;

} // namespace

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
