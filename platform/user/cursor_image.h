#pragma once
// Cursor and icon resources as images, decoded by the core and handed to the
// driver: a packed DIB (40-byte info header) in
// the cursor image layout, biHeight twice the image's height, the colour rows
// (1, 4, 8, 24 or 32 bits) and then the 1-bit mask rows, both bottom-up.
// Mask 1 with colour black is transparent, mask 1 with any other colour
// inverts (shown as that colour's opposite over white).
#include <QImage>
#include <cstddef>

namespace platform::user {

// An ARGB32 image, or a null image when the bytes do not hold a whole one.
QImage CursorImage(const void* data, std::size_t size);

} // namespace platform::user
