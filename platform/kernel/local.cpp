/*
 * Serves the local memory calls from a second BlockTable, with its own handle range and a small
 * limit.
 */
#include "platform/kernel/heaps.h"
#include "platform/kernel/kernel.h"

namespace platform {

BlockTable& LocalHeap() {
    static BlockTable heap(kLocalFirst, kLocalLast, kLocalHeapSize);
    return heap;
}

} // namespace platform

using platform::LocalHeap;

HLOCAL LocalAlloc(UINT, UINT size) {
    return LocalHeap().Alloc(size);
}
void* LocalLock(HLOCAL mem) {
    return LocalHeap().Lock(mem);
}
BOOL LocalUnlock(HLOCAL mem) {
    return LocalHeap().Unlock(mem);
}
HLOCAL LocalFree(HLOCAL mem) {
    return LocalHeap().Free(mem);
}
UINT LocalCompact(UINT) {
    // Reads 0, not a wrapped number, when the limit was lowered below the bytes in use.
    return static_cast<UINT>(LocalHeap().FreeBytes());
}
