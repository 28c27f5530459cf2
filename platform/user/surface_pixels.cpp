#include "platform/user/surface_pixels.h"
#include "platform/gdi/mapped_image.h"
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform::user {
namespace {

// Below this a surface stays on the heap: a dialog's, made and dropped at each opening, is
// cheaper where the heap has pages at hand, and the heap keeps no more than that of it.
constexpr std::size_t kMappedFrom = 1024 * 1024;

} // namespace

QImage MappedSurface(QSize size) {
    if (size.isEmpty()) return QImage();
    const std::size_t bytes = 4 * static_cast<std::size_t>(size.width()) * size.height();
    if (bytes < kMappedFrom) return QImage(size, QImage::Format_RGB32);
    // Every page is written at once (the white fill or the copy): mapped in one call rather
    // than one fault a page.
    return gdi::MappedImage(size.width(), size.height(), QImage::Format_RGB32, true);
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
