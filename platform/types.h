#pragma once
// Base types of the window-system layer, shared by every group of calls.
//
// Implements: the integer widths of the 16-bit system (WORD, UINT and int16
// fields stay 16 bits, DWORD and LONG 32 bits), handles as small numbers with
// 0 for none, RECT and POINT with signed 16-bit fields, the word helpers, the row size of a DIB.
// Differs: LPARAM and LRESULT are the host's long, so that a message can carry
// a pointer (WM_CREATE's creation record); the low and high words still hold
// what the system put there.
#include <cstddef>
#include <cstdint>

using BOOL = short;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
using LPARAM = long;
using LRESULT = long;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Every handle is a 16-bit number; each table of the layer gives out numbers
// from its own range, so a handle of the wrong kind is refused, not misread.
using HANDLE = std::uint16_t;
using HINSTANCE = HANDLE;
using HWND = HANDLE;
using HMENU = HANDLE;
using HCURSOR = HANDLE;
using HICON = HANDLE;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HBITMAP = HANDLE;
using HPALETTE = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HRGN = HANDLE;

// Handle ranges of the layer's tables.
namespace platform {
constexpr HANDLE kGlobalFirst = 0x1000, kGlobalLast = 0x1FFF;
constexpr HANDLE kLocalFirst = 0x2000, kLocalLast = 0x27FF;
constexpr HANDLE kGdiFirst = 0x3000, kGdiLast = 0x6FFF;
constexpr HANDLE kWindowFirst = 0x7000, kWindowLast = 0x7FFF;
constexpr HANDLE kResourceFirst = 0x8000, kResourceLast = 0x8FFF; // cursors, icons
constexpr HANDLE kInstanceFirst = 0x9000, kInstanceLast = 0x90FF;
// A window's menu bar: kMenuFirst plus the window's place in the window range.
constexpr HANDLE kMenuFirst = 0xA000, kMenuLast = kMenuFirst + (kWindowLast - kWindowFirst);
} // namespace platform

struct RECT {
    short left, top, right, bottom;
};
using LPRECT = RECT*;

struct POINT {
    short x, y;
};
using LPPOINT = POINT*;

constexpr WORD LOWORD(long l) {
    return static_cast<WORD>(l & 0xFFFF);
}
constexpr WORD HIWORD(long l) {
    return static_cast<WORD>((l >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD w) {
    return static_cast<BYTE>(w & 0xFF);
}
constexpr BYTE HIBYTE(WORD w) {
    return static_cast<BYTE>(w >> 8);
}
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return MAKELONG(low, high);
}

// The bytes of one row of a device-independent bitmap: width pixels of
// bitsPerPixel bits, padded to whole 4-byte words.
constexpr std::size_t DibRowBytes(std::size_t width, std::size_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}
