#pragma once
// The kernel's two heaps, shared by the memory calls and their test seam.
#include "platform/kernel/block_table.h"

namespace platform {

BlockTable& GlobalHeap();
BlockTable& LocalHeap();

} // namespace platform
