#pragma once
// How far a caller's pointer may be read: DIB calls get bare pointers into
// global blocks, and nothing they read may leave the block.
#include <cstddef>
#include <cstdint>

namespace platform::gdi {

constexpr std::size_t kUnknownExtent = SIZE_MAX;

// Bytes from `p` to the end of the global block that holds it (0 just past
// its end), or kUnknownExtent when it lies in no block (a buffer of the
// caller's own, taken at its header's word).
std::size_t BytesFrom(const void* p);

} // namespace platform::gdi
