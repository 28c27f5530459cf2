/*
 * Creates, configures and frees device contexts, and holds the colour, mapping and clip helpers
 * that drawing relies on. Each creator fills a DC and passes it to AddContext, which registers it
 * and counts the objects it holds; FreeContext undoes both. The public calls look a handle up
 * first and return 0, FALSE or CLR_INVALID when it names no context. Coordinates go from logical
 * to device in ToDevice, and from device to image by subtracting the context's origin. Clip
 * rectangles are cached in image coordinates, so a change to what they derive from must be
 * followed by ClipChanged.
 */
#include "platform/gdi/context.h"
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <utility>

namespace platform::gdi {

namespace {

// A handle that finds no object is skipped, which covers the bitmap of 0 that contexts other than
// memory ones carry.
void Hold(HGDIOBJ handle) {
    if (Object* object = Objects().Find(handle)) ++object->selections;
}

void Release(HGDIOBJ handle) {
    Object* object = Objects().Find(handle);
    if (!object) return;
    assert(object->selections > 0 && "an object left a context it was not selected into");
    --object->selections;
}

// Ownership moves into Add, so the raw pointer is taken beforehand and used only once a handle
// shows the context was stored. On failure no selection count has changed.
HDC AddContext(std::unique_ptr<DC> dc) {
    DC* raw = dc.get();
    const HDC handle = Add(std::move(dc));
    if (!handle) return 0;
    for (HGDIOBJ held : {raw->pen, raw->brush, raw->font, raw->palette, raw->bitmap})
        Hold(held);
    return handle;
}

// The order matters: the held handles and the callback are read out of the DC before Remove, after
// which `dc` must not be used. The callback runs last, when the context is already out of the
// table.
void FreeContext(HDC handle, DC* dc) {
    for (HGDIOBJ held : {dc->pen, dc->brush, dc->font, dc->palette, dc->bitmap})
        Release(held);
    auto closed = std::move(dc->closed);
    Objects().Remove(handle);
    if (closed) closed();
}

DeviceOpener& Opener() {
    static DeviceOpener opener;
    return opener;
}

// value x numerator / denominator, rounded half away from zero.
long MulDivRound(long value, long numerator, long denominator) {
    // The product is formed in long long before dividing, so no fraction is lost early. The
    // denominator must not be 0; SetExtent keeps it so by refusing zero extents.
    const long long product = static_cast<long long>(value) * numerator;
    long long quotient = product / denominator;
    const long long remainder = product % denominator;
    // Division truncates towards zero, so a remainder of half or more moves the result one step
    // outwards: 5 x 1 / 2 gives 2 remainder 1, then 3. The sign comes from the operands because
    // the quotient may be 0, as in -1 x 1 / 2, which gives -1.
    if (2 * std::llabs(remainder) >= std::llabs(denominator))
        quotient += (product < 0) != (denominator < 0) ? -1 : 1;
    return static_cast<long>(quotient);
}

} // namespace

DC::DC(Type t)
    : Object(kKind), type(t), pen(Stock(BLACK_PEN)), brush(Stock(WHITE_BRUSH)),
      font(Stock(SYSTEM_FONT)), palette(Stock(DEFAULT_PALETTE)) {
    if (t == Type::Memory) bitmap = StockBitmap();
}

const std::vector<QRect>& DC::ClipRects() {
    // only a window's surface may change size under a context
    const QImage* image = Image();
    // Image() has to run before this test: it may call surfaceWanted, and a surface set from there
    // clears clipValid_. For types other than Surface the flag alone decides, so a change of image
    // must call ClipChanged.
    if (clipValid_ && (type != Type::Surface || !image || image->size() == clipImageSize_))
        return clipRects_;
    const QSize size = image ? image->size() : QSize();
    clipRects_.clear();
    clipBounds_ = QRect();
    const QRect whole(QPoint(0, 0), size);
    if (image && type == Type::Surface) {
        // the region's rectangles are apart, and stay so moved and cut: no region is made
        for (const QRect& r : clip) {
            // Device to image coordinates: with the origin at (10, 20), a clip rectangle starting
            // at (15, 25) starts at pixel (5, 5).
            const QRect inside = r.translated(-origin) & whole;
            if (inside.isEmpty()) continue;
            clipRects_.push_back(inside);
            clipBounds_ |= inside;
        }
    } else if (image && !whole.isEmpty()) {
        // Other contexts ignore `clip` and get their whole image as the one rectangle; without an
        // image the list and the bounds stay empty.
        clipRects_.push_back(whole);
        clipBounds_ = whole;
    }
    clipImageSize_ = size;
    clipValid_ = true;
    return clipRects_;
}

Rgb ResolveColour(const DC& dc, COLORREF color) {
    const Palette* palette = Get<Palette>(dc.palette);
    // The top byte selects the form: 0x01000003 is palette entry 3, and an index past the end
    // falls back to entry 0. The palette is used unchecked, so the context must hold a live one
    // with at least one entry.
    switch (color >> 24) {
    case 0x01: {
        const unsigned index = color & 0xFFFF;
        return index < palette->colours.size() ? palette->colours[index] : palette->colours[0];
    }
    case 0x02:
        // With the default palette the colour passes unchanged instead of being matched to an
        // entry.
        if (palette->isDefault) return FromColorRef(color);
        return palette->colours[palette->Nearest(FromColorRef(color))];
    default:
        return FromColorRef(color);
    }
}

Rgb Resolve(const DC& dc, COLORREF color) {
    const Rgb colour = ResolveColour(dc, color);
    return dc.Mono() ? ToMono(colour) : colour;
}

QPoint ToDevice(const DC& dc, int x, int y) {
    if (dc.mapMode == MM_TEXT) return {x, y};
    // Each axis scales by viewport over window extent: extents of 200 and 100 take x = 30 to 60. A
    // negative extent mirrors the axis.
    return {static_cast<int>(MulDivRound(x, dc.viewportExt.width(), dc.windowExt.width())),
            static_cast<int>(MulDivRound(y, dc.viewportExt.height(), dc.windowExt.height()))};
}

QRect DeviceRect(const DC& dc, int left, int top, int right, int bottom) {
    const QPoint a = ToDevice(dc, left, top);
    const QPoint b = ToDevice(dc, right, bottom);
    // Mirrored axes can swap the corners, hence the minimum and the absolute difference. Building
    // from a size leaves the right and bottom edges out: 10 to 30 is 20 wide, where QRect's
    // two-point form would make it 21.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

void ReportDrawn(DC& dc, const QRect& device) {
    if (!dc.drawn || device.isEmpty()) return;
    // The clip bounds are in image coordinates and move back by the origin to meet `device`. They
    // are a bounding box, so the reported area may include gaps between clip rectangles.
    const QRect touched = device & dc.ClipBounds().translated(dc.origin);
    if (!touched.isEmpty()) dc.drawn(touched);
}

std::function<QSize()>& ScreenSize() {
    static std::function<QSize()> screenSize;
    return screenSize;
}

DeviceCaps DisplayCaps() {
    DeviceCaps caps;
    // Without a source, or when it gives an empty size, the resolution DeviceCaps starts with is
    // kept.
    if (const QSize size = ScreenSize() ? ScreenSize()() : QSize(); !size.isEmpty()) {
        caps.horzRes = size.width();
        caps.vertRes = size.height();
    }
    return caps;
}

void SetScreenSizeSource(std::function<QSize()> screenSize) {
    ScreenSize() = std::move(screenSize);
}

HDC CreateSurfaceDC(QImage* surface, const QRegion& clip, DrawnFn drawn) {
    // The context keeps only the pointer, so the image must outlive it.
    if (!surface || surface->format() != QImage::Format_RGB32) return 0;
    auto dc = std::make_unique<DC>(DC::Type::Surface);
    dc->caps = DisplayCaps();
    dc->surface = surface;
    dc->clip = clip;
    dc->drawn = std::move(drawn);
    return AddContext(std::move(dc));
}

BOOL SetSurfaceOrigin(HDC handle, QPoint origin) {
    DC* dc = FindDC(handle);
    if (!dc || dc->type != DC::Type::Surface) return FALSE;
    dc->origin = origin;
    // The cached rectangles were computed with the old origin.
    dc->ClipChanged();
    return TRUE;
}

HDC CreateScreenDC() {
    auto dc = std::make_unique<DC>(DC::Type::Screen);
    dc->caps = DisplayCaps();
    return AddContext(std::move(dc));
}

BOOL DeleteSurfaceDC(HDC handle) {
    DC* dc = FindDC(handle);
    // DeleteDC refuses Surface contexts, so this is their way out; Screen contexts are accepted by
    // both calls.
    if (!dc || (dc->type != DC::Type::Surface && dc->type != DC::Type::Screen)) return FALSE;
    FreeContext(handle, dc);
    return TRUE;
}

HDC CreateDeviceDC(const DeviceCaps& caps, std::function<void()> closed) {
    auto dc = std::make_unique<DC>(DC::Type::Device);
    dc->caps = caps;
    dc->closed = std::move(closed);
    return AddContext(std::move(dc));
}

BOOL SetDeviceSurface(HDC handle, QImage* surface, QPoint origin) {
    DC* dc = FindDC(handle);
    if (!dc || dc->type != DC::Type::Device) return FALSE;
    // A null surface is allowed and detaches the current one, as between bands.
    if (surface && surface->format() != QImage::Format_RGB32) return FALSE;
    dc->surface = surface;
    dc->origin = origin;
    dc->ClipChanged();
    return TRUE;
}

BOOL SetDeviceSurfaceWanted(HDC handle, std::function<void()> want) {
    DC* dc = FindDC(handle);
    if (!dc || dc->type != DC::Type::Device) return FALSE;
    // DC::Image() calls this whenever it finds no surface and then reads `surface` again, so the
    // callback can supply one through SetDeviceSurface.
    dc->surfaceWanted = std::move(want);
    return TRUE;
}

void SetDeviceOpener(DeviceOpener opener) {
    Opener() = std::move(opener);
}

} // namespace platform::gdi

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC handle) {
    DeviceCaps caps = DisplayCaps();
    // Handle 0 means the display, while a non-zero handle that names no context fails. Only the
    // capabilities are copied from the model; pens, colours and mapping start at their defaults.
    if (handle) {
        const DC* model = FindDC(handle);
        if (!model) return 0;
        caps = model->caps;
    }
    auto dc = std::make_unique<DC>(DC::Type::Memory);
    dc->caps = caps;
    return AddContext(std::move(dc));
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void*) {
    if (driver && strcasecmp(driver, "DISPLAY") == 0) {
        auto dc = std::make_unique<DC>(DC::Type::Display);
        dc->caps = DisplayCaps();
        return AddContext(std::move(dc));
    }
    // Anything but DISPLAY, a null driver included, goes to the installed opener; with none
    // installed the result is 0.
    return Opener() ? Opener()(driver, device, output) : 0;
}

BOOL DeleteDC(HDC handle) {
    DC* dc = FindDC(handle);
    if (!dc || dc->type == DC::Type::Surface) return FALSE;
    FreeContext(handle, dc);
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
    const DC* dc = FindDC(handle);
    if (!dc) return 0;
    const DeviceCaps& c = dc->caps;
    switch (index) {
    case HORZSIZE:
        // Millimetres are pixels x 25.4 / dots per inch, kept in integers: 640 pixels at 96 give
        // 162560 / 960 = 169.
        return c.horzRes * 254 / (c.logPixelsX * 10);
    case VERTSIZE:
        return c.vertRes * 254 / (c.logPixelsY * 10);
    case HORZRES:
        return c.horzRes;
    case VERTRES:
        return c.vertRes;
    case BITSPIXEL:
        return c.bitsPixel;
    case PLANES:
        return c.planes;
    case NUMCOLORS:
        return c.numColors;
    case RASTERCAPS:
        return c.rasterCaps;
    case LOGPIXELSX:
        return c.logPixelsX;
    case LOGPIXELSY:
        return c.logPixelsY;
    case SIZEPALETTE:
        return c.sizePalette;
    case NUMRESERVED:
        return c.numReserved;
    case COLORRES:
        return c.colorRes;
    default:
        return 0;
    }
}

int SetBkMode(HDC handle, int mode) {
    DC* dc = FindDC(handle);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->bkMode, mode);
}

int GetBkMode(HDC handle) {
    const DC* dc = FindDC(handle);
    return dc ? dc->bkMode : 0;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
    DC* dc = FindDC(handle);
    // The reference is stored as given; palette lookup waits until a caller resolves it, so a
    // later palette change still counts.
    return dc ? std::exchange(dc->bkColor, color) : CLR_INVALID;
}

COLORREF GetBkColor(HDC handle) {
    const DC* dc = FindDC(handle);
    return dc ? dc->bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
    DC* dc = FindDC(handle);
    return dc ? std::exchange(dc->textColor, color) : CLR_INVALID;
}

COLORREF GetTextColor(HDC handle) {
    const DC* dc = FindDC(handle);
    return dc ? dc->textColor : CLR_INVALID;
}

int SetStretchBltMode(HDC handle, int mode) {
    DC* dc = FindDC(handle);
    if (!dc || mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
    return std::exchange(dc->stretchMode, mode);
}

int SetMapMode(HDC handle, int mode) {
    DC* dc = FindDC(handle);
    if (!dc || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
    // Going back to MM_TEXT resets both extents, so a later MM_ANISOTROPIC starts at one to one.
    if (mode == MM_TEXT) dc->windowExt = dc->viewportExt = QSize(1, 1);
    return std::exchange(dc->mapMode, mode);
}

int GetMapMode(HDC handle) {
    const DC* dc = FindDC(handle);
    return dc ? dc->mapMode : 0;
}

namespace {

DWORD SetExtent(HDC handle, int x, int y, QSize DC::*extent) {
    DC* dc = FindDC(handle);
    if (!dc || x == 0 || y == 0) return 0;
    const QSize old = dc->*extent;
    // Outside MM_ANISOTROPIC the new extent is ignored, yet the call still returns the current
    // one.
    if (dc->mapMode == MM_ANISOTROPIC) dc->*extent = QSize(x, y);
    // Width goes in the low word and height in the high word: 100 by 50 returns 0x00320064.
    return MAKELONG(static_cast<WORD>(old.width()), static_cast<WORD>(old.height()));
}

} // namespace

DWORD SetWindowExt(HDC handle, int x, int y) {
    return SetExtent(handle, x, y, &DC::windowExt);
}

DWORD SetViewportExt(HDC handle, int x, int y) {
    return SetExtent(handle, x, y, &DC::viewportExt);
}

BOOL LPtoDP(HDC handle, POINT* points, int count) {
    const DC* dc = FindDC(handle);
    if (!dc || !points || count < 0) return FALSE;
    // Points are converted in place, and a count of 0 succeeds without touching them.
    for (int i = 0; i < count; ++i) {
        const QPoint p = ToDevice(*dc, points[i].x, points[i].y);
        points[i] = {static_cast<short>(p.x()), static_cast<short>(p.y())};
    }
    return TRUE;
}
