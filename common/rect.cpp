/*
 * Plain helpers that test a point against a rectangle, build one and put its edges in order.
 */
#include "common/rect.h"

#include <utility>

int HitRect(RECT r, int x, int y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

void MakeRect(RECT* r, int x, int y, int width, int height) {
    // Each edge wraps to 16 bits: x 32767 with width 1 gives right -32768.
    r->left = static_cast<short>(x);
    r->top = static_cast<short>(y);
    r->right = static_cast<short>(x + width);
    r->bottom = static_cast<short>(y + height);
}

void NORMALIZERECT(RECT* r) {
    if (r->right < r->left) std::swap(r->left, r->right);
    if (r->bottom < r->top) std::swap(r->top, r->bottom);
}
