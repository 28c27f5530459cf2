/*
 * Answers extent queries for DIB reads by forwarding them to the kernel layer.
 */
#include "platform/gdi/block_extent.h"
#include "platform/kernel/extent.h"

namespace platform::gdi {

std::size_t BytesFrom(const void* p) {
    return platform::GlobalBytesFrom(p);
}

} // namespace platform::gdi
