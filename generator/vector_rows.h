#pragma once
// The vector forms of the row, each in a file of its own made for its instruction set, built
// only for x86-64 and only when KAVELO_VECTOR_ROWS is on.
#include "generator/row_form.h"

const RowForm& Avx2RowForm();
const RowForm& Avx512RowForm();

// The plain loop's link of dots offset .. offset + width - 1, which the vector forms leave to it
// where vectors do not pay.
void PlainLinkDots(DepthRow depth, BYTE* dot, int width, int offset, bool crossEyed);

// g = (B + G + R) / 3 for count pixels stored B, G, R. Each form makes this loop with its own
// instructions: the triples vectorise only with byte shuffles, which the base x86-64 set lacks.
[[gnu::always_inline]] inline void ReadGreys24Loop(const BYTE* pixel, BYTE* depth, int count) {
    for (int x = 0; x < count; ++x, pixel += 3)
        depth[x] = BYTE((pixel[0] + pixel[1] + pixel[2]) / 3);
}
