#pragma once
#include "platform/types.h"
#include <cstddef>
#include <span>

// A row of depth samples as a reader hands it over: grey levels g, a byte each, or pixels stored
// B, G, R and an unused byte, each the sample g = (B + G + R) / 3. Pixels are taken as they
// are, so that a colour canvas is read once, by the row being made.
struct DepthRow {
    enum class Form { Greys, Pixels32 };
    const BYTE* data;
    Form form = Form::Greys;

    // The row from sample i on.
    DepthRow From(int i) const {
        return {data + std::size_t(i) * (form == Form::Pixels32 ? 4 : 1), form};
    }
};

// Making one dot row and storing it, in forms for different processors. Every form gives the
// dots of the plain one, bit for bit; the fastest one this processor runs is chosen at start.
struct RowForm {
    const char* name;
    // The next dot row in dot, which holds the row above: dots 0 .. offset - 1 from the next
    // offset values of the generator, by the dot rule; then dots offset .. offset + width - 1,
    // left to right, dot offset + i repeating dot i + s, s the shift of sample i (32 - s for a
    // cross-eyed picture). A source at or right of the dot being made still holds what the row
    // above left there. The dot row must have room for kDotRowSlack bytes past width, and zeros
    // past offset + width.
    void (*makeRow)(DWORD& state, DepthRow depth, BYTE* dot, int width, int offset,
                    short dot_density, bool crossEyed);
    // count dots (0 or 255) as bits, eight to a byte, the leftmost in the top bit, 1 white;
    // count is a multiple of 8.
    void (*packDots)(const BYTE* dots, BYTE* bits, int count);
    // Depth samples g = (B + G + R) / 3 of count pixels stored B, G, R and an unused byte.
    void (*readGreys32)(const BYTE* pixels, BYTE* depth, int count);
    // The same of count pixels stored B, G, R.
    void (*readGreys24)(const BYTE* pixels, BYTE* depth, int count);
};

// The vector forms read a whole window of the dot row past the dots they make.
constexpr int kDotRowSlack = 128;

// The plain loop: the reference the others are held to, and the one every processor runs.
const RowForm& PlainRowForm();
// Every form this processor runs, the plain one first.
std::span<const RowForm* const> UsableRowForms();
// The last of UsableRowForms, of the widest vectors: the one that packs dots and reads greys.
const RowForm& FastestRowForm();
// Of forms, the one that made rows width dots wide fastest over a scene of steps, each timed
// over a few rows, the least of some tries.
const RowForm& FastestOf(std::span<const RowForm* const> forms, short width);
// The row form for pictures width dots wide: of the vector forms this processor runs, the
// fastest at that width, timed the first time a run asks (tens of microseconds where there is
// more than one); the plain loop where there is none.
const RowForm& FastestRowForm(short width);
