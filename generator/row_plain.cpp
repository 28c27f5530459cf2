// The plain loop over a row, one dot at a time.
#include "generator/depth_shift.h"
#include "generator/dot_rule.h"
#include "generator/random.h"
#include "generator/vector_rows.h"
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// The generator is worked on in a local copy: the row's bytes may alias anything, and a reload
// of its state per dot would cost more than the dot.
void DrawStrip(DWORD& state, BYTE* dot, int offset, short dot_density) {
    Random random(state);
    const DotRule rule(dot_density);
    random.Draw(offset, [&](int x, short value) { dot[x] = rule(value); });
    state = random.State();
}

void MakeRow(DWORD& state, DepthRow depth, BYTE* dot, int width, int offset, short dot_density,
             bool crossEyed) {
    DrawStrip(state, dot, offset, dot_density);
    PlainLinkDots(depth, dot, width, offset, crossEyed);
}

// The multiplication moves the low bit of byte k to bit 63 - k, and no two products meet, so
// nothing carries.
void PackDots(const BYTE* dots, BYTE* bits, int count) {
    static_assert(std::endian::native == std::endian::little);
    for (int i = 0; i < count / 8; ++i) {
        std::uint64_t eight;
        std::memcpy(&eight, dots + 8 * i, sizeof eight);
        bits[i] = BYTE(((eight & 0x0101010101010101u) * 0x8040201008040201u) >> 56);
    }
}

BYTE Grey(const BYTE* pixel) {
    return BYTE((pixel[0] + pixel[1] + pixel[2]) / 3);
}

void ReadGreys32(const BYTE* pixel, BYTE* depth, int count) {
    for (int x = 0; x < count; ++x, pixel += 4)
        depth[x] = Grey(pixel);
}

void ReadGreys24(const BYTE* pixels, BYTE* depth, int count) {
    ReadGreys24Loop(pixels, depth, count);
}

} // namespace

void PlainLinkDots(DepthRow depth, BYTE* dot, int width, int offset, bool crossEyed) {
    BYTE* linked = dot + offset;
    if (depth.form == DepthRow::Form::Greys) {
        for (int i = 0; i < width; ++i)
            linked[i] = dot[i + LinkShift(depth.data[i], crossEyed)];
    } else {
        for (int i = 0; i < width; ++i)
            linked[i] = dot[i + LinkShift(Grey(depth.data + 4 * i), crossEyed)];
    }
}

const RowForm& PlainRowForm() {
    static const RowForm rowForm{"plain", MakeRow, PackDots, ReadGreys32, ReadGreys24};
    return rowForm;
}
