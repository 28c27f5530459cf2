#pragma once
// Colours made depth samples as the synthesis reads the canvas: (R + G + B) / 3.
#include "platform/types.h"

// count pixels of `step` bytes each, red, green and blue first, into count greys.
void GreysOfColours(const BYTE* rgb, int step, int count, BYTE* greys);
