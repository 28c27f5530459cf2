#pragma once
// One row of the stereogram, shared by the program's synthesis and the large one.
#include "generator/row_form.h"
#include "generator/stereogram.h"
#include <array>
#include <cstddef>
#include <utility>

// The bytes a dot row needs: its dots and the window the vector forms read past them.
std::size_t DotRowBytes(short width, short offset);

// Makes the next row in dot, which holds the row above, from the row's depth samples, drawing
// offset values from state.
void MakeDotRow(const RowForm& rowForm, const StereogramSettings& settings, DWORD& state,
                DepthRow depth, BYTE* dot);

// Row y as it is stored: the dot row, or in the top rows a copy in scratch (bmpx bytes) with the
// focal squares over it, since the dot row carries over to the next row.
const BYTE* StoredRow(const StereogramSettings& settings, short y, const BYTE* dot, BYTE* scratch);

// The rows the two focal squares cover, from the top.
constexpr short kFocalRows = 10;

// The columns [left, right) of the two focal squares, each cut to the row; empty where a square
// lies outside it.
std::array<std::pair<int, int>, 2> FocalColumns(const StereogramSettings& settings);
