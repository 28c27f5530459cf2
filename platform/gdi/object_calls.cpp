// Creating, selecting, describing and deleting objects.
#include "platform/gdi/context.h"
#include <cassert>
#include <cstring>

using namespace platform::gdi;

namespace {

// Swaps what `slot` holds for `handle`, keeping the selection counts.
HGDIOBJ Swap(HGDIOBJ& slot, HGDIOBJ handle) {
    // Counts the new object up and the old one down, so putting the same handle back changes
    // nothing. DeleteObject and the bitmap case of SelectObject rely on these counts, so
    // selections of these objects should go through here.
    const HGDIOBJ old = slot;
    if (Object* object = Objects().Find(handle)) ++object->selections;
    if (Object* object = Objects().Find(old)) {
        assert(object->selections > 0 && "an object left a context it was not selected into");
        --object->selections;
    }
    slot = handle;
    return old;
}

} // namespace

HGDIOBJ GetStockObject(int object) {
    return Stock(object);
}

// The object's kind picks the slot. Palettes and regions fall to the default and give 0; a palette
// is selected with SelectPalette.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle) {
    DC* dc = FindDC(handle);
    Object* object = Objects().Find(objectHandle);
    if (!dc || !object) return 0;
    switch (object->kind) {
    case Kind::Pen:
        return Swap(dc->pen, objectHandle);
    case Kind::Brush:
        return Swap(dc->brush, objectHandle);
    case Kind::Font:
        return Swap(dc->font, objectHandle);
    case Kind::Bitmap: {
        // a bitmap lives in one memory context at a time
        if (dc->type != DC::Type::Memory) return 0;
        // Must precede the count test: the context's own bitmap already counts as selected and
        // would otherwise be refused.
        if (objectHandle == dc->bitmap) return objectHandle;
        if (object->selections > 0 && !object->stock) return 0;
        const HGDIOBJ old = Swap(dc->bitmap, objectHandle);
        // Called once the slot holds the new bitmap, whose size may differ from the old one's.
        dc->ClipChanged();
        return old;
    }
    default:
        return 0;
    }
}

BOOL DeleteObject(HGDIOBJ handle) {
    Object* object = Objects().Find(handle);
    if (!object || object->kind == Kind::DC) return FALSE;
    // Tested before the selection count, so a stock object gives TRUE even while a context is
    // using it.
    if (object->stock) return TRUE;
    if (object->selections > 0) return FALSE;
    Objects().Remove(handle);
    return TRUE;
}

int GetObject(HGDIOBJ handle, int size, void* buffer) {
    Object* object = Objects().Find(handle);
    if (!object || size < 0) return 0;
    // Without a buffer the answer is the record's full size, whatever `size` says. With one, at
    // most `size` bytes are copied and that number returned, so a short buffer gets the record's
    // beginning.
    auto copy = [&](const auto& record) {
        if (!buffer) return static_cast<int>(sizeof record);
        const int n = std::min<int>(size, sizeof record);
        std::memcpy(buffer, &record, n);
        return n;
    };
    switch (object->kind) {
    case Kind::Bitmap: {
        const auto* bitmap = static_cast<const Bitmap*>(object);
        BITMAP record{};
        record.bmWidth = static_cast<short>(bitmap->image.width());
        record.bmHeight = static_cast<short>(bitmap->image.height());
        // Rows are counted in whole 16-bit words: 17 pixels of 1 bit give (17 + 15) / 16 = 2
        // words, or 4 bytes. DIB rows are padded to 4 bytes instead, so the two sizes can differ.
        record.bmWidthBytes =
            static_cast<short>(((bitmap->image.width() * bitmap->bitsPixel + 15) / 16) * 2);
        record.bmPlanes = 1;
        record.bmBitsPixel = static_cast<BYTE>(bitmap->bitsPixel);
        return copy(record);
    }
    case Kind::Font:
        return copy(static_cast<const Font*>(object)->log);
    case Kind::Palette:
        return copy(static_cast<WORD>(static_cast<const Palette*>(object)->colours.size()));
    default:
        return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) return 0;
    auto pen = std::make_unique<Pen>();
    pen->style = style;
    pen->width = width;
    // Kept as given, palette references included, since a colour is resolved by the context that
    // draws with it.
    pen->color = color;
    return Add(std::move(pen));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<Brush>();
    brush->color = color;
    return Add(std::move(brush));
}

HBRUSH CreateHatchBrush(int style, COLORREF color) {
    // The hatch styles run without a gap from 0 to 5, so a range test is enough.
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return 0;
    auto brush = std::make_unique<Brush>();
    brush->style = Brush::Style::Hatch;
    brush->hatch = style;
    brush->color = color;
    return Add(std::move(brush));
}

HFONT CreateFontIndirect(const LOGFONT* log) {
    if (!log) return 0;
    auto font = std::make_unique<Font>();
    font->log = *log;
    // The caller may have filled all 32 bytes; the forced terminator lets the name be read as a C
    // string.
    font->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    return Add(std::move(font));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto region = std::make_unique<Region>();
    // Corners may come in either order: left 30, top 10, right 10, bottom 40 give a rectangle at
    // (10, 10), 20 wide and 30 high. Equal edges give an empty region.
    const QRect rect(QPoint(std::min(left, right), std::min(top, bottom)),
                     QSize(std::abs(right - left), std::abs(bottom - top)));
    region->region = QRegion(rect);
    return Add(std::move(region));
}

// Returns a copy. A stale or wrong-typed handle gives an empty region, which callers cannot tell
// from a real empty one.
QRegion platform::gdi::RegionOf(HRGN handle) {
    const Region* region = Get<Region>(handle);
    return region ? region->region : QRegion();
}
