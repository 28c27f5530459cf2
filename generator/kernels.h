#pragma once
// The vector forms of the row, each in a file of its own made for its instruction set.
#include "generator/row_kernel.h"

const RowKernel& Avx2Kernel();
const RowKernel& Avx512Kernel();
