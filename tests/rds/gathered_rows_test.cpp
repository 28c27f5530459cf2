#include "generator/grey_views.h"
#include "generator/row_runs.h"
#include "generator/stereogram.h"
#include "pictures.h"
#include "rds/gathered_rows.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <vector>

namespace {

// What the writes of a GatheredRows left, and whether they went out one after the other.
struct Written {
    std::vector<BYTE> rows;
    std::vector<short> firsts;
    bool inOrder = true;
    bool asReady = true; // each block as ready took it
};

} // namespace

// Rows made on many threads in small runs, gathered into blocks of a few runs so that the
// threads wait on the blocks in memory and each slot is used many times: the blocks go out down
// the picture, one after the other, and together hold the rows one thread makes, top-down or
// each block from its last row up. Rows that lean on the row above come from one thread. A
// block taken first on the thread that completed it is taken whole, once, and kept as it was
// until it is written.
TEST(GatheredRows, BlocksGoOutInOrderAndHoldTheRowsOfOneThread) {
    const struct {
        short width, height, offset;
        int threads;
        std::size_t blockBytes;
        bool bottomUp, ready;
    } cases[] = {
        {300, 500, 100, 8, 1200, false, false}, {300, 500, 100, 8, 1200, true, true},
        {64, 777, 60, 15, 64, false, true},     {64, 777, 60, 15, 1, true, false},
        {200, 301, 20, 4, 2000, true, false},   {200, 301, 100, 3, 1 << 20, false, true},
        {300, 500, 100, 8, 1200, false, true},
    };
    for (const auto& c : cases) {
        const Picture depth = Noise(c.width, c.height, 3);
        const StereogramSettings settings{c.width, c.height, c.offset, 2, 1};
        std::vector<BYTE> one(std::size_t(c.width) * c.height);
        Random forOne, forMany;
        MakeLargeStereogram(settings, forOne,
                            GreyDepthReader(depth.greys.data(), c.width, c.height),
                            GreyDotWriter(one.data(), c.width, c.height), 1, PlainRowForm());

        Written written;
        std::mutex writing;
        // What ready saw of each block, by its first row.
        std::mutex readying;
        std::map<short, std::vector<BYTE>> readied;
        const auto ready = [&](short first, short count, const BYTE* bytes) {
            const std::scoped_lock lock(readying);
            const bool once =
                readied.try_emplace(first, bytes, bytes + std::size_t(count) * c.width).second;
            EXPECT_TRUE(once) << first;
        };
        GatheredRows gathered(
            c.height, c.width, c.threads, RowsPerRun(c.width, c.height, c.threads), c.bottomUp,
            c.blockBytes,
            [&](short first, short count, const BYTE* bytes) {
                // Only one thread writes at a time: a second one here would find it held.
                const std::unique_lock lock(writing, std::try_to_lock);
                written.inOrder = written.inOrder && lock.owns_lock() &&
                                  first == short(written.rows.size() / std::size_t(c.width));
                written.firsts.push_back(first);
                if (c.ready) {
                    const std::scoped_lock seen(readying);
                    written.asReady =
                        written.asReady &&
                        readied[first] ==
                            std::vector<BYTE>(bytes, bytes + std::size_t(count) * c.width);
                }
                for (int r = 0; r < count; ++r) {
                    const int place = c.bottomUp ? count - 1 - r : r;
                    written.rows.insert(written.rows.end(), bytes + std::size_t(place) * c.width,
                                        bytes + std::size_t(place + 1) * c.width);
                }
            },
            c.ready ? GatheredRows::Write(ready) : GatheredRows::Write());
        ASSERT_TRUE(gathered.Made());
        MakeLargeStereogram(
            settings, forMany, GreyDepthReader(depth.greys.data(), c.width, c.height),
            [&](short y, short count, const BYTE* dots) {
                std::memcpy(gathered.Room(y), dots, std::size_t(count));
                gathered.Filled(y);
            },
            c.threads, PlainRowForm());
        const std::string which = std::to_string(c.width) + " x " + std::to_string(c.height) +
                                  ", " + std::to_string(c.threads) + " threads, blocks of " +
                                  std::to_string(c.blockBytes) + (c.bottomUp ? ", bottom-up" : "") +
                                  (c.ready ? ", made ready" : "");
        EXPECT_TRUE(written.inOrder) << which;
        EXPECT_TRUE(written.asReady) << which;
        EXPECT_EQ(readied.size(), c.ready ? written.firsts.size() : 0) << which;
        EXPECT_TRUE(written.rows == one) << which;
        EXPECT_EQ(written.firsts.size() > 1, c.blockBytes < one.size()) << which;
        EXPECT_TRUE(forOne == forMany) << which;
    }
}
