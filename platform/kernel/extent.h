#pragma once
// For the layer's own checks: how far a pointer into a global block may be
// read. Calls that take bare pointers (DIB calls) must not read past the block.
#include <cstddef>

namespace platform {

// Bytes from `p` to the end of the global block that holds it (0 just past its end), or
// SIZE_MAX when it lies in no block.
std::size_t GlobalBytesFrom(const void* p);

} // namespace platform
