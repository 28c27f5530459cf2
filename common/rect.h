#pragma once
// The rectangle functions that the whole program uses.
#include "platform/win16.h"

// 1 when left <= x <= right and top <= y <= bottom: all four edges count as
// inside, unlike painting and invalidation.
int HitRect(RECT r, int x, int y);
// left = x, top = y, right = x + width, bottom = y + height; the corners are
// not ordered.
void MakeRect(RECT* r, int x, int y, int width, int height);
// Exchanges left and right if right < left, then top and bottom if bottom < top.
void NORMALIZERECT(RECT* r);
