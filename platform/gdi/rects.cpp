/*
 * Combines and copies caller-owned rectangles; a null pointer makes either call return FALSE with
 * nothing written.
 */
#include "platform/gdi/gdi.h"
#include <algorithm>

namespace {

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    const bool aEmpty = Empty(*a), bEmpty = Empty(*b);
    if (aEmpty && bEmpty) {
        *dst = RECT{};
        return FALSE;
    }
    // An empty rectangle must not stretch the result: {0, 0, 0, 5} with {10, 10, 20, 20} gives the
    // second, not {0, 0, 20, 20}.
    if (aEmpty || bEmpty) {
        *dst = aEmpty ? *b : *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL CopyRect(RECT* dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}
