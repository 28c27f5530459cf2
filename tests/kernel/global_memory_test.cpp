/*
 * Exercises the layer's global memory calls through handles: a block is allocated, locked to get a
 * pointer, unlocked, resized and freed. Failure shows in the return value, which is zero or null
 * for most of the calls, while GlobalFree answers zero on success and hands the handle back when
 * it refuses. Each test frees the blocks it makes, because the block count and the limit behind
 * the seam outlive a single test.
 */
#include "platform/kernel/extent.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/seam.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(GlobalMemory, BlockIsZeroedAndSizedExactly) {
    const HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 308264);
    ASSERT_NE(mem, 0);
    EXPECT_GE(mem, platform::kGlobalFirst);
    EXPECT_LE(mem, platform::kGlobalLast);
    EXPECT_EQ(GlobalSize(mem), 308264u);
    auto* bytes = static_cast<const BYTE*>(GlobalLock(mem));
    ASSERT_NE(bytes, nullptr);
    // Steps of 4099 sample the block cheaply. The last one lands on 75 * 4099 = 307425, so the
    // final byte gets its own check below.
    for (DWORD i = 0; i < 308264; i += 4099)
        ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(bytes[308263], 0);
    GlobalUnlock(mem);
    EXPECT_EQ(GlobalFree(mem), 0);
}

TEST(GlobalMemory, LockCountsNestAndExtraUnlockIsHarmless) {
    const HGLOBAL mem = GlobalAlloc(GHND, 16);
    void* first = GlobalLock(mem);
    // The second lock brings the count to 2 at the same address. The first unlock leaves 1 and
    // answers nonzero, and the free in between must fail without touching that count.
    EXPECT_EQ(GlobalLock(mem), first);
    EXPECT_NE(GlobalUnlock(mem), 0) << "still locked once";
    EXPECT_EQ(GlobalFree(mem), mem) << "a locked block is not freed";
    EXPECT_EQ(GlobalUnlock(mem), 0);
    EXPECT_EQ(GlobalUnlock(mem), 0) << "unlocking an unlocked block";
    EXPECT_EQ(GlobalFree(mem), 0);
}

TEST(GlobalMemory, ReAllocKeepsBytesAndZeroesTheGrowth) {
    const HGLOBAL mem = GlobalAlloc(GHND, 40);
    std::memset(GlobalLock(mem), 0xAB, 40);
    EXPECT_EQ(GlobalReAlloc(mem, 1024, 0), 0) << "a locked block cannot grow";
    GlobalUnlock(mem);

    // No flag asks for zeroed growth here; the block was allocated with GHND and the new bytes are
    // still expected to be zero. The new size is 308264, so the last index is 308263.
    ASSERT_EQ(GlobalReAlloc(mem, 40 + 1024 + 307200, 0), mem);
    EXPECT_EQ(GlobalSize(mem), 40u + 1024 + 307200);
    auto* bytes = static_cast<const BYTE*>(GlobalLock(mem));
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(bytes[39], 0xAB);
    EXPECT_EQ(bytes[40], 0);
    EXPECT_EQ(bytes[40 + 1024 + 307199], 0);
    GlobalUnlock(mem);

    // Shrinking to 8 and growing back to 40 keeps bytes 0 to 7 and must not bring the old 0xAB
    // back in bytes 8 to 39.
    ASSERT_EQ(GlobalReAlloc(mem, 8, 0), mem);
    EXPECT_EQ(GlobalSize(mem), 8u);
    ASSERT_EQ(GlobalReAlloc(mem, 40, 0), mem);
    bytes = static_cast<const BYTE*>(GlobalLock(mem));
    EXPECT_EQ(bytes[7], 0xAB);
    EXPECT_EQ(bytes[8], 0) << "bytes cut off by shrinking come back as zero";
    GlobalUnlock(mem);
    GlobalFree(mem);
}

TEST(GlobalMemory, APointerKnowsHowFarItsBlockReaches) {
    const HGLOBAL a = GlobalAlloc(GHND, 300), b = GlobalAlloc(GHND, 0);
    auto* first = static_cast<const BYTE*>(GlobalLock(a));
    const BYTE empty = 0;
    EXPECT_EQ(platform::GlobalBytesFrom(first), 300u);
    EXPECT_EQ(platform::GlobalBytesFrom(first + 299), 1u);
    EXPECT_EQ(platform::GlobalBytesFrom(first + 300), 0u) << "just past the block";
    EXPECT_EQ(platform::GlobalBytesFrom(GlobalLock(b)), 0u) << "a block of no bytes";
    // SIZE_MAX means no block holds the address, which callers must tell apart from 0, the answer
    // at a block's end.
    EXPECT_EQ(platform::GlobalBytesFrom(&empty), SIZE_MAX) << "in no block";
    GlobalUnlock(a);
    GlobalUnlock(b);
    // a block that grows may move: its new place and size count, not the old ones
    ASSERT_EQ(GlobalReAlloc(a, 1 << 20, 0), a);
    EXPECT_EQ(platform::GlobalBytesFrom(GlobalLock(a)), 1u << 20);
    GlobalUnlock(a);
    ASSERT_EQ(GlobalFree(a), 0);
    ASSERT_EQ(GlobalFree(b), 0);
    EXPECT_EQ(platform::GlobalBytesFrom(first), SIZE_MAX) << "a freed block";
}

TEST(GlobalMemory, NoneAndStaleAndForeignHandlesAreRefused) {
    const HGLOBAL stale = GlobalAlloc(GHND, 10);
    ASSERT_EQ(GlobalFree(stale), 0);
    const HGLOBAL fresh = GlobalAlloc(GHND, 10);
    EXPECT_NE(fresh, stale) << "a freed number is not handed out again at once";
    // One block is still alive here, so a stale number that had been given out again would be
    // caught.
    for (HGLOBAL bad : {HGLOBAL(0), stale, HGLOBAL(platform::kLocalFirst), HGLOBAL(0xFFFF)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_EQ(GlobalUnlock(bad), 0);
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalReAlloc(bad, 100, 0), 0);
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    GlobalFree(fresh);
}

TEST(GlobalMemory, LimitRefusesWhatDoesNotFit) {
    const int before = platform::seam::GlobalBlocksInUse();
    platform::seam::SetGlobalMemoryLimit(1000);
    const HGLOBAL mem = GlobalAlloc(GHND, 600);
    EXPECT_NE(mem, 0);
    // 600 + 401 is one byte over the limit. A resize counts the new size in place of the old, so
    // 1001 is refused and 1000 just fits.
    EXPECT_EQ(GlobalAlloc(GHND, 401), 0);
    EXPECT_EQ(GlobalReAlloc(mem, 1001, 0), 0);
    EXPECT_EQ(GlobalSize(mem), 600u) << "a refused resize keeps the block";
    EXPECT_EQ(GlobalReAlloc(mem, 1000, 0), mem);
    platform::seam::SetGlobalMemoryLimit(0);
    GlobalFree(mem);
    EXPECT_EQ(platform::seam::GlobalBlocksInUse(), before);
}

TEST(GlobalMemory, EmptyBlockStillLocks) {
    const HGLOBAL mem = GlobalAlloc(GHND, 0);
    // GlobalSize answers 0 for a bad handle too, so only the handle and the lock show that an
    // empty block exists.
    ASSERT_NE(mem, 0);
    EXPECT_EQ(GlobalSize(mem), 0u);
    EXPECT_NE(GlobalLock(mem), nullptr);
    GlobalUnlock(mem);
    GlobalFree(mem);
}

} // namespace
