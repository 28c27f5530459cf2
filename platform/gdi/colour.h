#pragma once
// Colours as the drawing code holds them: 0xFFRRGGBB, the QImage RGB32 pixel.
#include "platform/gdi/gdi.h"
#include <array>
#include <cstdint>

namespace platform::gdi {

using Rgb = std::uint32_t;

constexpr Rgb kOpaque = 0xFF000000u;
constexpr Rgb kBlack = 0xFF000000u;
constexpr Rgb kWhite = 0xFFFFFFFFu;

constexpr Rgb MakeRgb(unsigned r, unsigned g, unsigned b) {
    return kOpaque | (r << 16) | (g << 8) | b;
}
constexpr unsigned Red(Rgb c) {
    return (c >> 16) & 0xFF;
}
constexpr unsigned Green(Rgb c) {
    return (c >> 8) & 0xFF;
}
constexpr unsigned Blue(Rgb c) {
    return c & 0xFF;
}
constexpr Rgb FromColorRef(COLORREF c) {
    return MakeRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
constexpr COLORREF ToColorRef(Rgb c) {
    return RGB(static_cast<BYTE>(Red(c)), static_cast<BYTE>(Green(c)), static_cast<BYTE>(Blue(c)));
}
// A colour drawn on a monochrome bitmap: white from a mean of 128 up.
constexpr Rgb ToMono(Rgb c) {
    return Red(c) + Green(c) + Blue(c) >= 384 ? kWhite : kBlack;
}

// Copies n pixels between rows that do not overlap. Fixed 64-byte pieces:
// the library's copy of rows a few kilobytes long is many times slower here.
inline void CopyPixels(Rgb* to, const Rgb* from, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16)
        __builtin_memcpy(to + i, from + i, 64);
    for (; i < n; ++i)
        to[i] = from[i];
}

// The 20 colours of the default palette, the display's static colours.
extern const std::array<Rgb, 20> kDefaultColours;
// The 16 colours a 4-bit colour table takes from the default palette.
extern const std::array<Rgb, 16> kVgaColours;

// Remembers nearest-entry answers: most pictures hold few distinct colours.
class NearestCache {
  public:
    static constexpr int kSize = 4096;
    bool Find(Rgb colour, unsigned* index) const {
        const Slot& s = slots_[Hash(colour)];
        if (s.colour != colour) return false;
        *index = s.index;
        return true;
    }
    void Put(Rgb colour, unsigned index) { slots_[Hash(colour)] = {colour, index}; }

  private:
    struct Slot {
        Rgb colour = 0; // never a stored colour: those are opaque
        unsigned index = 0;
    };
    static unsigned Hash(Rgb c) { return ((c & 0xFFFFFF) * 2654435761u) >> 20; }
    std::array<Slot, kSize> slots_{};
};

// Index of the colour in `table` nearest to `colour` (squared distance, first
// of equals).
unsigned NearestIn(const Rgb* table, unsigned count, Rgb colour);

} // namespace platform::gdi
