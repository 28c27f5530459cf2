#include "platform/user/surface_pixels.h"
#include <cstddef>
#include <cstring>
#include <sys/mman.h>

namespace platform::user {
namespace {

// The mapping's length sits in front of the pixels, a cache line ahead so
// that rows stay aligned.
constexpr std::size_t kHeader = 64;
// Below this a surface stays on the heap: a dialog's, made and dropped at each opening, is
// cheaper where the heap has pages at hand, and the heap keeps no more than that of it.
constexpr std::size_t kMappedFrom = 1024 * 1024;

void Unmap(void* mapping) {
    std::size_t length;
    std::memcpy(&length, mapping, sizeof length);
    munmap(mapping, length);
}

} // namespace

QImage MappedSurface(QSize size) {
    if (size.isEmpty()) return QImage();
    const qsizetype rowBytes = 4 * static_cast<qsizetype>(size.width());
    const std::size_t bytes = static_cast<std::size_t>(rowBytes) * size.height();
    if (bytes < kMappedFrom) return QImage(size, QImage::Format_RGB32);
    const std::size_t length = kHeader + bytes;
    // Every page is written at once (the white fill or the copy): mapped in one call rather
    // than one fault a page.
    void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapping == MAP_FAILED) return QImage();
    std::memcpy(mapping, &length, sizeof length);
    return QImage(static_cast<uchar*>(mapping) + kHeader, size.width(), size.height(), rowBytes,
                  QImage::Format_RGB32, Unmap, mapping);
}

QImage MappedCopy(const QImage& from) {
    QImage copy = MappedSurface(from.size());
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(from.width());
    for (int y = 0; y < copy.height(); ++y)
        std::memcpy(copy.scanLine(y), from.constScanLine(y), rowBytes);
    return copy;
}

} // namespace platform::user
