/*
 * Serves the global memory calls from one BlockTable without a limit, and tells the layer how far
 * a pointer into it may be read. The flags of the calls are ignored.
 */
#include "platform/kernel/extent.h"
#include "platform/kernel/heaps.h"
#include "platform/kernel/kernel.h"

namespace platform {

BlockTable& GlobalHeap() {
    // Built on the first call, so static constructors elsewhere may already allocate.
    static BlockTable heap(kGlobalFirst, kGlobalLast, BlockTable::kNoLimit);
    return heap;
}

std::size_t GlobalBytesFrom(const void* p) {
    const std::uint64_t extent = GlobalHeap().BytesFrom(p);
    // The marker is translated by name because size_t may be narrower than 64 bits.
    return extent == BlockTable::kNotInBlock ? SIZE_MAX : static_cast<std::size_t>(extent);
}

} // namespace platform

using platform::GlobalHeap;

HGLOBAL GlobalAlloc(UINT, DWORD size) {
    return GlobalHeap().Alloc(size);
}
void* GlobalLock(HGLOBAL mem) {
    return GlobalHeap().Lock(mem);
}
BOOL GlobalUnlock(HGLOBAL mem) {
    return GlobalHeap().Unlock(mem);
}
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD size, UINT) {
    return GlobalHeap().ReAlloc(mem, size);
}
DWORD GlobalSize(HGLOBAL mem) {
    return static_cast<DWORD>(GlobalHeap().Size(mem));
}
HGLOBAL GlobalFree(HGLOBAL mem) {
    return GlobalHeap().Free(mem);
}
