#pragma once
// The blocks of one memory heap of the kernel (global or local), with lock counts and the
// sizes asked for. The heap holds at most `limit` bytes of blocks; it is always compact, so
// its largest free block is what the limit leaves.
#include "platform/kernel/handle_table.h"
#include "platform/types.h"
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

namespace platform {

class BlockTable {
  public:
    BlockTable(HANDLE first, HANDLE last, std::uint64_t limit)
        : blocks_(first, last), limit_(limit) {}

    HANDLE Alloc(std::uint64_t size);
    void* Lock(HANDLE handle);
    BOOL Unlock(HANDLE handle);
    HANDLE ReAlloc(HANDLE handle, std::uint64_t size);
    std::uint64_t Size(HANDLE handle);
    // Bytes from `p` to the end of the block that holds it (0 just past its end), or
    // kNotInBlock.
    std::uint64_t BytesFrom(const void* p) const;
    HANDLE Free(HANDLE handle);

    static constexpr std::uint64_t kNotInBlock = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

    void SetLimit(std::uint64_t limit) { limit_ = limit; }
    std::uint64_t FreeBytes() const { return used_ >= limit_ ? 0 : limit_ - used_; }
    int Count() const { return blocks_.Count(); }

  private:
    struct Release {
        void operator()(void* bytes) const { std::free(bytes); }
    };
    struct Block {
        std::unique_ptr<unsigned char, Release> bytes;
        std::uint64_t size = 0;
        int locks = 0;
    };

    bool Fits(std::uint64_t more) const { return more <= FreeBytes(); }

    HandleTable<Block> blocks_;
    // Every block's first byte and size, by address, so that a pointer finds its block without
    // a walk over the table: DIB calls ask on every call.
    std::map<std::uintptr_t, std::uint64_t> byAddress_;
    std::uint64_t limit_;
    std::uint64_t used_ = 0;
};

} // namespace platform
