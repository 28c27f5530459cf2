#pragma once
// Ternary raster operations: the operation index (bits 16 to 23 of a raster
// code) is the result table for pattern 0xF0, source 0xCC, destination 0xAA,
// applied bit by bit to the RGB channels.
#include "platform/gdi/colour.h"

namespace platform::gdi {

constexpr unsigned RopIndex(DWORD rop) {
    return (rop >> 16) & 0xFF;
}
constexpr bool RopUsesSource(unsigned index) {
    return ((index >> 2) ^ index) & 0x33;
}
constexpr bool RopUsesPattern(unsigned index) {
    return ((index >> 4) ^ index) & 0x0F;
}
constexpr bool RopUsesDestination(unsigned index) {
    return ((index >> 1) ^ index) & 0x55;
}

inline Rgb Rop3(unsigned index, Rgb p, Rgb s, Rgb d) {
    Rgb result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!((index >> i) & 1)) continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result | kOpaque;
}

} // namespace platform::gdi
