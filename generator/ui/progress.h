#pragma once
// The progress bar of the stereogram synthesis: a filled part that grows from
// the left, the rest white, the whole percentage in the middle. It draws
// through its own device context, outside any paint, so that it moves while
// the synthesis holds the thread.
#include "platform/win16.h"

// The bar's window at (x, y) of the parent, with a black frame inside it; 0
// when either window cannot be made.
HWND CreateProgress(HWND parent, HINSTANCE instance, short x, short y, short width, short height);
// Draws done out of total with the filled part in `brush`; 0 when done is
// greater than total, else 1. Draws only when the percentage changed.
short UpdateProgress(HWND bar, HBRUSH brush, LONG done, LONG total);
// Paints the empty bar; returns 1.
short ClearProgress(HWND bar);
void DestroyProgress(HWND bar);
