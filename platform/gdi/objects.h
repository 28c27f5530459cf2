#pragma once
// The graphics objects behind the handles, and the typed table that gives the
// handles out. A bitmap keeps its pixels at its own depth (see pixels.h): one
// made at 8 bits as table indices (Format_Indexed8, RGB32 once it holds more than
// 256 colours), a monochrome one as bits (Format_Mono), any other as RGB32.
#include "platform/gdi/colour.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/handle_table.h"
#include <QImage>
#include <QRegion>
#include <array>
#include <memory>
#include <vector>

namespace platform::gdi {

enum class Kind { Pen, Brush, Font, Bitmap, Palette, Region, DC };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
    int selections = 0; // contexts it is selected into; such an object is not freed
};

struct Pen : Object {
    static constexpr Kind kKind = Kind::Pen;
    Pen() : Object(kKind) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : Object {
    static constexpr Kind kKind = Kind::Brush;
    Brush() : Object(kKind) {}
    enum class Style { Solid, Hatch, Hollow } style = Style::Solid;
    int hatch = HS_CROSS;
    COLORREF color = 0;
};

class Typeface;

struct Font : Object {
    static constexpr Kind kKind = Kind::Font;
    Font();
    ~Font() override;
    LOGFONT log{};
    std::unique_ptr<Typeface> typeface; // what the record resolves to, made at first use
};

struct Bitmap : Object {
    static constexpr Kind kKind = Kind::Bitmap;
    Bitmap() : Object(kKind) {}
    QImage image;      // indexed, monochrome or RGB32, as pixels.h reaches them
    int bitsPixel = 8; // as made: 1 means monochrome
    bool Mono() const { return bitsPixel == 1; }
    // The image's key while its bytes are still the zeros it was made of: any
    // write to the image changes its key, so a stale one is never taken for it.
    qint64 zeroKey = 0;
    bool AllBlack() const {
        return zeroKey != 0 && image.cacheKey() == zeroKey && image.color(0) == kBlack;
    }
};

struct Palette : Object {
    static constexpr Kind kKind = Kind::Palette;
    Palette() : Object(kKind) {}
    std::vector<Rgb> colours; // the entries' colours
    std::vector<BYTE> flags;  // the entries' peFlags
    bool isDefault = false;   // the stock palette: PALETTERGB passes colours unchanged
    // Nearest entry of the palette to a colour (first of equals), cached.
    unsigned Nearest(Rgb colour) const;
    mutable std::unique_ptr<NearestCache> cache;
};

struct Region : Object {
    static constexpr Kind kKind = Kind::Region;
    Region() : Object(kKind) {}
    QRegion region;
};

// Handles from kGdiFirst to kGdiLast, given out round-robin so that a freed
// handle stays stale for as long as possible.
class ObjectTable {
  public:
    constexpr ObjectTable() : table_(kGdiFirst, kGdiLast) {}
    HGDIOBJ Add(std::unique_ptr<Object> object) {
        return static_cast<HGDIOBJ>(table_.Add(std::move(object)));
    }
    Object* Find(HGDIOBJ handle) const {
        const std::unique_ptr<Object>* object = table_.Find(handle);
        return object ? object->get() : nullptr;
    }
    void Remove(HGDIOBJ handle) { table_.Remove(handle); }
    int Count() const { return table_.Count(); }

  private:
    HandleTable<std::unique_ptr<Object>> table_;
};

// Constant-initialised, so it is there before any static constructor runs.
extern constinit ObjectTable gObjects;
inline ObjectTable& Objects() {
    return gObjects;
}

template <class T> T* Get(HGDIOBJ handle) {
    Object* object = Objects().Find(handle);
    return object && object->kind == T::kKind ? static_cast<T*>(object) : nullptr;
}

template <class T> HGDIOBJ Add(std::unique_ptr<T> object) {
    return Objects().Add(std::move(object));
}

// The stock objects, made at first use.
HGDIOBJ Stock(int index);
// The 1 x 1 monochrome bitmap every memory context starts with.
HBITMAP StockBitmap();

} // namespace platform::gdi
