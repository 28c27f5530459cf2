#include "platform/user/surface_pixels.h"
#include <algorithm>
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

QImage OwnSurface(const QImage& from, QPoint at, QSize size) {
    QImage own = MappedSurface(size);
    if (own.isNull()) return own;
    const QRect kept = QRect(at, from.size()) & own.rect();
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(own.scanLine(y));
        if (y < kept.top() || y > kept.bottom()) {
            std::fill(row, row + size.width(), 0xFFFFFFFFu);
            continue;
        }
        std::fill(row, row + kept.left(), 0xFFFFFFFFu);
        std::memcpy(row + kept.left(), from.constScanLine(y - at.y()) + 4 * (kept.left() - at.x()),
                    4 * static_cast<std::size_t>(kept.width()));
        std::fill(row + kept.right() + 1, row + size.width(), 0xFFFFFFFFu);
    }
    return own;
}

} // namespace platform::user
