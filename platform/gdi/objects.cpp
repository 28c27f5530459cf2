/*
 * Holds the handle table, answers nearest-colour queries for palettes and builds the stock
 * objects. The first request for a stock handle constructs the whole set, adding each object to
 * the same table as ordinary ones but marked as stock; later requests just read the stored
 * handles.
 */
#include "platform/gdi/objects.h"
#include "platform/gdi/pixels.h"
#include <cstring>

namespace platform::gdi {

constinit ObjectTable gObjects;

unsigned Palette::Nearest(Rgb colour) const {
    // The cache is mutable and made on the first query, so a const palette can fill it. Its
    // answers hold only while `colours` stays as it was when they were found.
    if (!cache) cache = std::make_unique<NearestCache>();
    unsigned index;
    if (cache->Find(colour, &index)) return index;
    index = NearestIn(colours.data(), static_cast<unsigned>(colours.size()), colour);
    cache->Put(colour, index);
    return index;
}

namespace {

template <class T> HGDIOBJ AddStock(std::unique_ptr<T> object) {
    // The mark is set first because Add takes the object away.
    object->stock = true;
    return Add(std::move(object));
}

HGDIOBJ StockBrush(Brush::Style style, COLORREF color) {
    auto brush = std::make_unique<Brush>();
    brush->style = style;
    brush->color = color;
    return AddStock(std::move(brush));
}

HGDIOBJ StockPen(int style, COLORREF color) {
    auto pen = std::make_unique<Pen>();
    pen->style = style;
    pen->color = color;
    return AddStock(std::move(pen));
}

HGDIOBJ SystemFont() {
    auto font = std::make_unique<Font>();
    font->log.lfHeight = 16;
    font->log.lfWeight = FW_BOLD;
    font->log.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(font->log.lfFaceName, "System");
    return AddStock(std::move(font));
}

HGDIOBJ DefaultPalette() {
    auto palette = std::make_unique<Palette>();
    palette->isDefault = true;
    palette->colours.assign(kDefaultColours.begin(), kDefaultColours.end());
    // One flag byte for each colour keeps the two vectors parallel.
    palette->flags.assign(kDefaultColours.size(), 0);
    return AddStock(std::move(palette));
}

struct StockObjects {
    // Slots that the constructor does not fill stay 0, so Stock returns 0 for them as it does for
    // an index out of range.
    HGDIOBJ objects[DEFAULT_PALETTE + 1] = {};
    // Kept apart from the array because this bitmap has no stock index and is reached through
    // StockBitmap.
    HBITMAP bitmap = 0;
    StockObjects() {
        objects[WHITE_BRUSH] = StockBrush(Brush::Style::Solid, RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = StockBrush(Brush::Style::Solid, RGB(192, 192, 192));
        objects[GRAY_BRUSH] = StockBrush(Brush::Style::Solid, RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = StockBrush(Brush::Style::Solid, RGB(64, 64, 64));
        objects[BLACK_BRUSH] = StockBrush(Brush::Style::Solid, RGB(0, 0, 0));
        objects[NULL_BRUSH] = StockBrush(Brush::Style::Hollow, 0);
        objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = StockPen(PS_NULL, 0);
        objects[SYSTEM_FONT] = SystemFont();
        objects[DEFAULT_PALETTE] = DefaultPalette();
        auto mono = std::make_unique<Bitmap>();
        mono->image = MakeImage(1, 1, true);
        mono->bitsPixel = 1;
        bitmap = AddStock(std::move(mono));
    }
};

StockObjects& Stocks() {
    // A function-local static is built once, at the first call. Its constructor adds to gObjects,
    // which is constant-initialised and therefore ready even if that call comes from another
    // static constructor.
    static StockObjects stocks;
    return stocks;
}

} // namespace

HGDIOBJ Stock(int index) {
    if (index < 0 || index > DEFAULT_PALETTE) return 0;
    return Stocks().objects[index];
}

HBITMAP StockBitmap() {
    return Stocks().bitmap;
}

} // namespace platform::gdi
