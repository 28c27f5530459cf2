#pragma once
// The vector forms of the row, each in a file of its own made for its instruction set.
#include "generator/row_kernel.h"

const RowKernel& Avx2Kernel();
const RowKernel& Avx512Kernel();

// The plain loop's link of dots offset .. offset + width - 1, which the vector forms leave to it
// where vectors do not pay.
void PlainLinkDots(DepthRow depth, BYTE* dot, int width, int offset, bool crossEyed);
