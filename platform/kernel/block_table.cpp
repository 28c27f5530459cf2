/*
 * Hands out zeroed memory under handles and counts it against a limit. A block's entry in the
 * handle table, its share of used_ and its address in byAddress_ must change together, since
 * BytesFrom trusts the map alone. Lock counts decide whether ReAlloc may move a block and Free may
 * release it.
 */
#include "platform/kernel/block_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {

HANDLE BlockTable::Alloc(std::uint64_t size) {
    if (!Fits(size)) return 0;
    // Room for at least one byte, so that a block of 0 bytes still locks to a pointer.
    void* bytes = std::calloc(std::max<std::uint64_t>(size, 1), 1);
    if (bytes == nullptr) return 0;
    Block block;
    block.bytes.reset(static_cast<unsigned char*>(bytes));
    block.size = size;
    const auto at = reinterpret_cast<std::uintptr_t>(bytes);
    const HANDLE handle = static_cast<HANDLE>(blocks_.Add(std::move(block)));
    // With no number left, Add destroys the block and so frees its bytes; nothing has been counted
    // yet.
    if (handle == 0) return 0;
    used_ += size;
    byAddress_[at] = size;
    return handle;
}

void* BlockTable::Lock(HANDLE handle) {
    Block* block = blocks_.Find(handle);
    if (block == nullptr) return nullptr;
    ++block->locks;
    return block->bytes.get();
}

BOOL BlockTable::Unlock(HANDLE handle) {
    Block* block = blocks_.Find(handle);
    if (block == nullptr) return FALSE;
    if (block->locks > 0) --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HANDLE BlockTable::ReAlloc(HANDLE handle, std::uint64_t size) {
    Block* block = blocks_.Find(handle);
    if (block == nullptr) return 0;
    // Only the growth must fit: with 100 of 120 bytes used, a block of 30 may become 50 but not
    // 51.
    if (size > block->size && !Fits(size - block->size)) return 0;
    // A locked block keeps its place: it may shrink but not grow.
    if (block->locks > 0 && size > block->size) return 0;
    // The bytes may move, so the old address goes first; a failed realloc leaves them in place and
    // the entry is put back.
    byAddress_.erase(reinterpret_cast<std::uintptr_t>(block->bytes.get()));
    if (block->locks == 0) {
        void* bytes = std::realloc(block->bytes.get(), std::max<std::uint64_t>(size, 1));
        if (bytes == nullptr) {
            byAddress_[reinterpret_cast<std::uintptr_t>(block->bytes.get())] = block->size;
            return 0;
        }
        // realloc has already disposed of the old pointer; letting reset free it would free it
        // twice.
        block->bytes.release();
        block->bytes.reset(static_cast<unsigned char*>(bytes));
        if (size > block->size)
            std::memset(block->bytes.get() + block->size, 0, size - block->size);
    }
    used_ = used_ - block->size + size;
    block->size = size;
    byAddress_[reinterpret_cast<std::uintptr_t>(block->bytes.get())] = size;
    return handle;
}

std::uint64_t BlockTable::Size(HANDLE handle) {
    Block* block = blocks_.Find(handle);
    return block == nullptr ? 0 : block->size;
}

HANDLE BlockTable::Free(HANDLE handle) {
    Block* block = blocks_.Find(handle);
    if (block == nullptr || block->locks > 0) return handle;
    used_ -= block->size;
    byAddress_.erase(reinterpret_cast<std::uintptr_t>(block->bytes.get()));
    blocks_.Remove(handle);
    return 0;
}

std::uint64_t BlockTable::BytesFrom(const void* p) const {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    // The last block starting at or before p is the only candidate. For 16 bytes at 1000, 1010
    // gives 6, 1016 gives 0 and 1017 kNotInBlock.
    auto next = byAddress_.upper_bound(at);
    if (next == byAddress_.begin()) return kNotInBlock;
    const auto& [first, size] = *std::prev(next);
    if (at < first + size) return first + size - at;
    // just past a block, as the pixels of a DIB that holds none: nothing to read
    return at == first + size ? 0 : kNotInBlock;
}

} // namespace platform
