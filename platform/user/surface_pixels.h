#pragma once
// A window's own surface of some size on pages mapped for it alone: a surface
// dropped once the driver lends its pixels goes back to the system at once,
// where the heap would keep its pages after the free.
#include <QImage>

namespace platform::user {

// An RGB32 image of that size, its pixels not yet set; a null image for an
// empty size or when no memory is left.
QImage MappedSurface(QSize size);
// An own surface of `size` holding what `from` holds, its first pixel at `at`, and white
// elsewhere: each byte is written once.
QImage OwnSurface(const QImage& from, QPoint at, QSize size);

} // namespace platform::user
