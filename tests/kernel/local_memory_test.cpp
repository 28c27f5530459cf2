/*
 * Checks the local heap calls against a heap whose size a test can set: blocks come out zeroed,
 * the room left falls and rises by exactly what is taken and freed, and bad handles are turned
 * away. Each heap test frees what it takes, because the sizes checked elsewhere count from an
 * empty heap.
 */
#include "platform/kernel/kernel.h"
#include "platform/kernel/seam.h"

#include <gtest/gtest.h>

namespace {

class LocalMemory : public testing::Test {
  protected:
    // The heap size outlives a test, so a shrunken one must not reach the next.
    void TearDown() override { platform::seam::SetLocalHeapSize(platform::seam::kLocalHeapSize); }
};

TEST_F(LocalMemory, RowsAreZeroedAndCompactReportsTheRest) {
    const UINT room = LocalCompact(1920);
    EXPECT_EQ(room, platform::seam::kLocalHeapSize);
    const HLOCAL depth = LocalAlloc(LHND, 640);
    const HLOCAL dots = LocalAlloc(LPTR, 1280);
    ASSERT_NE(depth, 0);
    ASSERT_NE(dots, 0);
    EXPECT_GE(depth, platform::kLocalFirst);
    EXPECT_LE(depth, platform::kLocalLast);
    EXPECT_EQ(LocalCompact(1920), room - 1920);
    auto* row = static_cast<const BYTE*>(LocalLock(dots));
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 1280; ++i)
        ASSERT_EQ(row[i], 0);
    EXPECT_EQ(LocalFree(dots), dots) << "a locked block is not freed";
    EXPECT_EQ(LocalUnlock(dots), 0);
    EXPECT_EQ(LocalFree(dots), 0);
    EXPECT_EQ(LocalFree(depth), 0);
    EXPECT_EQ(LocalCompact(1920), room);
}

TEST_F(LocalMemory, SmallHeapRefusesTheRowsOfTheSynthesis) {
    // One byte short of 640 + 1280 = 1920: after the first block 1279 bytes are left, so 1280 is
    // refused and 1279 fits exactly.
    platform::seam::SetLocalHeapSize(1919);
    EXPECT_EQ(LocalCompact(1920), 1919);
    const HLOCAL depth = LocalAlloc(LPTR, 640);
    EXPECT_NE(depth, 0);
    EXPECT_EQ(LocalAlloc(LPTR, 1280), 0);
    const HLOCAL rest = LocalAlloc(LPTR, 1279);
    EXPECT_NE(rest, 0) << "the last byte of the heap can be given";
    EXPECT_EQ(LocalCompact(0), 0);
    LocalFree(rest);
    LocalFree(depth);
    EXPECT_EQ(platform::seam::LocalBlocksInUse(), 0);
}

TEST_F(LocalMemory, BadHandlesAreRefused) {
    const HLOCAL stale = LocalAlloc(LPTR, 4);
    LocalFree(stale);
    // Nothing is allocated after the free, so the stale handle cannot belong to a new block.
    for (HLOCAL bad : {HLOCAL(0), stale, HLOCAL(platform::kGlobalFirst)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(LocalLock(bad), nullptr);
        EXPECT_EQ(LocalUnlock(bad), 0);
        EXPECT_EQ(LocalFree(bad), bad);
    }
}

TEST(ProcInstance, HandsTheProcedureBack) {
    const FARPROC proc = reinterpret_cast<FARPROC>(&LocalCompact);
    EXPECT_EQ(MakeProcInstance(proc, 0x9000), proc);
    FreeProcInstance(proc);
}

} // namespace
