#include "platform/gdi/block_extent.h"
#include "platform/kernel/kernel.h"

namespace platform::gdi {

namespace {

// The extent of `p` within block `handle`, or kUnknownExtent when it is not
// inside. Locking and unlocking leaves the block's lock count as it was.
std::size_t ExtentIn(HGLOBAL handle, const unsigned char* p) {
    const auto* start = static_cast<const unsigned char*>(GlobalLock(handle));
    if (!start) return kUnknownExtent;
    const std::size_t size = GlobalSize(handle);
    GlobalUnlock(handle);
    const auto at = reinterpret_cast<std::uintptr_t>(p),
               first = reinterpret_cast<std::uintptr_t>(start);
    if (at < first || at >= first + size) return kUnknownExtent;
    return first + size - at;
}

} // namespace

std::size_t BytesFrom(const void* p) {
    static HGLOBAL last = 0; // the block asked about last time: usually asked again
    const auto* bytes = static_cast<const unsigned char*>(p);
    if (last) {
        const std::size_t extent = ExtentIn(last, bytes);
        if (extent != kUnknownExtent) return extent;
    }
    for (unsigned h = kGlobalFirst; h <= kGlobalLast; ++h) {
        const std::size_t extent = ExtentIn(static_cast<HGLOBAL>(h), bytes);
        if (extent != kUnknownExtent) {
            last = static_cast<HGLOBAL>(h);
            return extent;
        }
    }
    return kUnknownExtent;
}

} // namespace platform::gdi
