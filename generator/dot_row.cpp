/*
 * Makes one row of black and white dots through the given row form and readies it for storing.
 * MakeDotRow changes dot and state in place; StoredRow returns either dot or scratch, so its
 * result lasts only until that buffer is next written.
 */
#include "generator/dot_row.h"
#include "generator/depth_shift.h"
#include "generator/dot_rule.h"
#include <algorithm>
#include <cstring>

namespace {

constexpr short kFocalHalfWidth = 3;

void DrawFocalSquares(BYTE* row, const StereogramSettings& settings) {
    for (const auto& [left, right] : FocalColumns(settings))
        if (left < right) std::memset(row + left, kDotBlack, right - left);
}

} // namespace

// The two black squares a viewer fixes on, centred half a dot distance either side of the middle.
std::array<std::pair<int, int>, 2> FocalColumns(const StereogramSettings& settings) {
    // With bmpx 640 and offset 80 the centres are 280 and 360, giving columns 277 .. 282 and 357
    // .. 362.
    const short half = settings.bmpx / 2, spread = settings.offset / 2;
    std::array<std::pair<int, int>, 2> squares;
    int i = 0;
    // A square wholly outside the row ends with left >= right, which callers must test before
    // filling.
    for (const int cx : {half - spread, half + spread})
        squares[i++] = {std::max(cx - kFocalHalfWidth, 0),
                        std::min(cx + kFocalHalfWidth, int{settings.bmpx})};
    return squares;
}

std::size_t DotRowBytes(short width, short offset) {
    // Linked dots end at offset + width; a small offset still leaves kDotRowSlack bytes past
    // width.
    return std::size_t(width) + std::max<int>(offset, kDotRowSlack);
}

void MakeDotRow(const RowForm& rowForm, const StereogramSettings& settings, DWORD& state,
                DepthRow depth, BYTE* dot) {
    rowForm.makeRow(state, depth, dot, settings.bmpx, settings.offset, settings.dot_density,
                    settings.FarorX == kCrossEyed);
}

const BYTE* StoredRow(const StereogramSettings& settings, short y, const BYTE* dot, BYTE* scratch) {
    if (!settings.show_focaldots || y >= kFocalRows) return dot;
    std::memcpy(scratch, dot, settings.bmpx);
    DrawFocalSquares(scratch, settings);
    return scratch;
}
