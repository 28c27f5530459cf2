#pragma once
// The kernel's two heaps, shared by the memory calls and their test seam.
#include "platform/kernel/block_table.h"

namespace platform {

// The local heap's size in bytes.
constexpr UINT kLocalHeapSize = 0x8000;

BlockTable& GlobalHeap();
BlockTable& LocalHeap();

} // namespace platform
