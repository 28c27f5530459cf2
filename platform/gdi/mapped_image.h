#pragma once
// Images on pages mapped for them alone: the pages go back to the system as
// soon as the image goes, where the heap would keep them, and they come
// zeroed, held only once written.
#include <QImage>

namespace platform::gdi {

// An image whose bytes are all zero, its rows aligned as Qt aligns them;
// `populate` maps every page at once, for an image written whole straight
// away. Null for an empty size or when no memory is left.
QImage MappedImage(int width, int height, QImage::Format format, bool populate);

// A new image whose bytes are all zero: a large one mapped, so that pixels
// never drawn cost no memory; a small one on the heap, cleared.
QImage ZeroImage(int width, int height, QImage::Format format);

} // namespace platform::gdi
