#pragma once
// The graphics calls of the window-system layer: objects, device contexts,
// drawing, text, palettes and device-independent bitmaps.
//
// Colour model: the screen presents itself as a 256-colour palette device, but
// surfaces and colour bitmaps keep full RGB inside. A colour reference is
// resolved in the context that draws it: RGB as given, PALETTEINDEX(i) as entry
// i of the selected logical palette (entry 0 past its end), PALETTERGB as that
// palette's nearest entry (unchanged while only the default palette is
// selected). Bitmaps made
// with 1 bit per pixel are monochrome; every other bitmap holds RGB and reports
// the bit count it was made with.
#include "platform/types.h"
#include <bit>

static_assert(std::endian::native == std::endian::little,
              "the DIB and file records are read in place as little-endian");

// ---------------------------------------------------------------------------
// Rectangles
// Implements: UnionRect (the smallest rectangle holding both; an empty one,
// right <= left or bottom <= top, adds nothing; FALSE and an all-zero result
// when both are empty) and CopyRect. Leaves out: the other rectangle calls.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL CopyRect(RECT* dst, const RECT* src);

// ---------------------------------------------------------------------------
// Colour references
// Implements: RGB, PALETTEINDEX, PALETTERGB, the byte readers, CLR_INVALID.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr COLORREF PALETTEINDEX(WORD i) {
    return 0x01000000u | i;
}
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) {
    return 0x02000000u | RGB(r, g, b);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// ---------------------------------------------------------------------------
// Records
// Implements: the bitmap, palette and font descriptions and the DIB and file
// records, laid out byte for byte as the published formats (little-endian;
// BITMAPFILEHEADER packed to 14 bytes). Differs: BITMAP's bmBits is a host
// pointer.
struct BITMAP {
    short bmType;
    short bmWidth;
    short bmHeight;
    short bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    LPVOID bmBits;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// Allocated as 4 + 4 x palNumEntries bytes or more; palPalEntry runs on.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    short lfHeight;
    short lfWidth;
    short lfEscapement;
    short lfOrientation;
    short lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

constexpr short FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30,
               FF_SCRIPT = 0x40, FF_DECORATIVE = 0x50;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

struct BITMAPCOREHEADER {
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};
using LPBITMAPCOREHEADER = BITMAPCOREHEADER*;

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

// The colour table runs on past bmiColors[0].
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;

struct BITMAPCOREINFO {
    BITMAPCOREHEADER bmciHeader;
    RGBTRIPLE bmciColors[1];
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(BITMAPCOREHEADER) == 12);
static_assert(sizeof(RGBQUAD) == 4 && sizeof(RGBTRIPLE) == 3);
static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(LOGPALETTE) == 8);

constexpr DWORD BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 0x04;

// ---------------------------------------------------------------------------
// Objects
// Implements: the stock objects (brushes, pens, the system font and the
// default palette; never freed, DeleteObject of one is a harmless TRUE);
// solid and dashed pens, solid and hatched brushes, fonts from a LOGFONT,
// bitmaps of 1 bit (monochrome) or more (RGB inside, reporting the bit count
// they were made with), palettes, rectangular regions; SelectObject returning
// what it replaced; DeleteObject (0 is harmless; an object still selected into
// a context is not freed and FALSE is returned); GetObject for bitmaps (BITMAP),
// fonts (LOGFONT) and palettes (entry count, a WORD); LoadBitmap from the
// resource registry (a 1-bit picture loads monochrome, others as colour
// bitmaps of 8 bits). A bitmap is selected into one memory context at a time.
// Stale or wrong-typed handles are refused with 0.
// Leaves out: pattern brushes, other region shapes, CreateFont, GetObject of
// pens and brushes, initial bits other than 1 and 8 bits in CreateBitmap.
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
              NULL_BRUSH = 5, HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
              SYSTEM_FONT = 13, DEFAULT_PALETTE = 15;

constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5;
constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
              HS_DIAGCROSS = 5;

HGDIOBJ GetStockObject(int object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* buffer);

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int style, COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* font);
// The largest bitmap the layer makes, by any call: sides of up to 32767 (the reach of the
// 16-bit fields) and at most 2^24 pixels (64 MB of RGB inside). A DIB larger than this
// is refused by every call that would make a bitmap of it.
constexpr int kMaxBitmapSide = 32767;
constexpr long long kMaxBitmapPixels = 1LL << 24;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HRGN CreateRectRgn(int left, int top, int right, int bottom);

// ---------------------------------------------------------------------------
// Palettes
// Implements: CreatePalette from a LOGPALETTE (1 to 256 entries, version
// 0x300; a PC_EXPLICIT entry takes the colour of display slot peRed +
// 256 x peGreen); SelectPalette returning the palette replaced; RealizePalette
// returning the entry count (0 for the default palette): there are no
// hardware slots to share, colours are matched when they are drawn.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);

// ---------------------------------------------------------------------------
// Device contexts
// Implements: memory contexts holding a 1-pixel monochrome bitmap until one is
// selected (deleting the context leaves its bitmap alive); the display context
// of CreateDC("DISPLAY", ...), a 256-colour palette device the size of the
// primary screen; device caps; background mode and colour, text colour,
// stretch mode; MM_TEXT and MM_ANISOTROPIC with window and viewport extents
// (origins stay 0); LPtoDP. Window contexts come from the window layer
// (platform/gdi/surface.h). Defaults: black one-pixel pen, white brush,
// system font, black text, white background, OPAQUE, ALTERNATE, MM_TEXT.
// CreateDC of other devices goes to the printer layer (surface.h).
// Leaves out: other mapping modes, origins, SaveDC, clip-region calls.
constexpr int HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14,
              NUMCOLORS = 24, RASTERCAPS = 38, LOGPIXELSX = 88, LOGPIXELSY = 90, SIZEPALETTE = 104,
              NUMRESERVED = 106, COLORRES = 108;

constexpr int RC_BITBLT = 0x0001, RC_BANDING = 0x0002, RC_SCALING = 0x0004, RC_BITMAP64 = 0x0008,
              RC_GDI20_OUTPUT = 0x0010, RC_DI_BITMAP = 0x0080, RC_PALETTE = 0x0100,
              RC_DIBTODEV = 0x0200, RC_BIGFONT = 0x0400, RC_STRETCHBLT = 0x0800,
              RC_FLOODFILL = 0x1000, RC_STRETCHDIB = 0x2000;

constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3;
constexpr int MM_TEXT = 1, MM_ANISOTROPIC = 8;
constexpr int ALTERNATE = 1, WINDING = 2;

HDC CreateCompatibleDC(HDC dc);
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);

int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetStretchBltMode(HDC dc, int mode);

int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
DWORD SetWindowExt(HDC dc, int x, int y);
DWORD SetViewportExt(HDC dc, int x, int y);
BOOL LPtoDP(HDC dc, POINT* points, int count);

// ---------------------------------------------------------------------------
// Drawing
// Implements: the window system's geometry (right and bottom edges exclusive,
// one-pixel pens inside the figure, ALTERNATE polygon fill, no antialiasing);
// SetPixel and GetPixel (CLR_INVALID outside the bitmap or clip); MoveTo and
// LineTo (the last pixel is not drawn); Rectangle, Ellipse, Polygon; PatBlt,
// BitBlt and StretchBlt with every ternary raster operation (source, pattern
// brush, destination bitwise over RGB). Monochrome conversions: to 1 bit, the
// source's background colour becomes 1 (white) and all else 0; from 1 bit, 0
// takes the destination's text colour and 1 its background colour.
// Without a pen a rectangle or ellipse is a pixel smaller. Hatch brushes and
// dashed pens leave their gaps in the background colour when OPAQUE.
// Leaves out: wide pens (drawn one pixel wide), arcs, flood fill.
constexpr DWORD SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                SRCINVERT = 0x00660046, SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008,
                NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226,
                PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
                DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
DWORD MoveTo(HDC dc, int x, int y);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop);

// ---------------------------------------------------------------------------
// Text
// Implements: TextOut, GetTextExtent (width low word, height high word) and
// DrawText (left, DT_CENTER, DT_RIGHT, DT_VCENTER with DT_SINGLELINE, clipped
// to the rectangle unless DT_NOCLIP; DT_CALCRECT) in the selected font, drawn
// aliased in the text colour, over the background colour when OPAQUE. The face
// is fontconfig's choice for the font's face name.
// Leaves out: word breaks, tabs and prefixes.
constexpr UINT DT_TOP = 0x0000, DT_LEFT = 0x0000, DT_CENTER = 0x0001, DT_RIGHT = 0x0002,
               DT_VCENTER = 0x0004, DT_BOTTOM = 0x0008, DT_SINGLELINE = 0x0020, DT_NOCLIP = 0x0100,
               DT_CALCRECT = 0x0400, DT_NOPREFIX = 0x0800;

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);

// ---------------------------------------------------------------------------
// Device-independent bitmaps
// Implements: info (40-byte) and core (12-byte) headers at 1, 4, 8 and 24
// bits (16 and 32 with an info header), BI_RLE8 and BI_RLE4 decoded with
// bounds checks, DIB_RGB_COLORS. GetDIBits without a pixel buffer completes
// the header and writes the colour table of the selected palette; with one it
// writes bottom-up rows, 1, 4 and 8 bits as the nearest palette entry.
// SetDIBits, CreateDIBitmap (CBM_INIT: pixels through the selected palette,
// unchanged under the default palette) and StretchDIBits (source y counted
// from the bottom row). A header that describes nothing drawable, or pixels
// that would lie past the end of the global block the pointer lies in, is
// refused with 0; of an RLE stream, what lies past a row or the picture is
// dropped and what it leaves out, ending early, is index 0.
// Leaves out: DIB_PAL_COLORS, top-down DIBs, compressed output, BI_BITFIELDS,
// header sizes other than 40 and 12.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop);

// ---------------------------------------------------------------------------
// Picture files (the layer's own calls, beside the DIB calls)
// DecodePictureDIB reads the bytes of a picture file held in a global block
// (GlobalSize of them): PNG, JPEG, netpbm, TIFF, WebP, GIF, .bmp, whatever
// Qt's image reader and its plugins read, the first picture of several. It
// gives a new movable block holding a packed DIB of the picture: a 40-byte
// header and bottom-up 24-bit rows, without a colour table; alpha is dropped
// and a channel that the reader gives in 16 bits (PNG, TIFF) becomes the
// nearest 8-bit value, v / 257 rounded (netpbm's reader scales its own).
// 0 for bytes that hold no picture the reader knows, a picture cut short or
// otherwise broken, one larger than the largest bitmap (kMaxBitmapSide,
// kMaxBitmapPixels; refused before decoding when its header tells its size),
// or too little memory.
// EncodeDIBAsPNG gives a new movable block holding a PNG file of the packed
// DIB in `dib` (info or core header, 1, 4, 8 or 24 bits, plain or RLE): table
// indices with their table (one bit a pixel for a table of two entries or
// fewer; a table of greys is written as greys), 24 bits as colours. 0 for a
// DIB that the DIB calls would refuse, or too little memory.
HGLOBAL DecodePictureDIB(HGLOBAL picture);
HGLOBAL EncodeDIBAsPNG(HGLOBAL dib);
