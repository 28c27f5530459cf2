/*
 * Makes zeroed images, from an anonymous mapping when they are large and from the heap when they
 * are small. A mapped image carries its address and length in a small heap record, which Qt hands
 * to the cleanup function once the last QImage sharing the pixels is gone.
 */
#include "platform/gdi/mapped_image.h"
#include <sys/mman.h>

namespace platform::gdi {
namespace {

// Below this an image stays on the heap, whose pages are in use anyway.
constexpr std::size_t kMappedFrom = 32 * 1024;

// Kept off the pixels, so that an image never written holds no page.
struct Mapping {
    void* at;
    std::size_t length;
};

void Unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->at, mapping->length);
    delete mapping;
}

qsizetype RowBytes(int width, QImage::Format format) {
    const qsizetype bits = QImage::toPixelFormat(format).bitsPerPixel();
    // Rounds up to whole 32-bit words: 33 pixels at 1 bit take 8 bytes.
    return (width * bits + 31) / 32 * 4;
}

} // namespace

QImage MappedImage(int width, int height, QImage::Format format, bool populate) {
    if (width <= 0 || height <= 0) return QImage();
    const qsizetype rowBytes = RowBytes(width, format);
    const std::size_t length = static_cast<std::size_t>(rowBytes) * height;
    void* at = mmap(nullptr, length, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0), -1, 0);
    if (at == MAP_FAILED) return QImage();
    auto* mapping = new Mapping{at, length};
    QImage image(static_cast<uchar*>(at), width, height, rowBytes, format, Unmap, mapping);
    // A null QImage has not taken over the record, so pages and record are released here.
    if (image.isNull()) Unmap(mapping);
    return image;
}

QImage ZeroImage(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0) return QImage();
    // The limit itself is mapped: 512 x 512 at 1 bit is exactly 32768 bytes.
    if (static_cast<std::size_t>(RowBytes(width, format)) * height >= kMappedFrom)
        return MappedImage(width, height, format, false);
    QImage image(width, height, format);
    if (!image.isNull()) image.fill(0);
    return image;
}

} // namespace platform::gdi
