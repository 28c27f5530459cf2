#include "generator/band_pool.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Every band of a call made once, whatever the calls before it asked for.
bool EachBandOnce(int bands) {
    std::vector<std::atomic<int>> runs(bands);
    RunBands(bands, [&](int band) { ++runs[band]; });
    for (const std::atomic<int>& made : runs)
        if (made != 1) return false;
    return true;
}

} // namespace

// Callers on two threads at once, band counts going up and down (so that some waiting threads
// sit a picture out), and a pause long enough for the waiting threads to fall asleep.
TEST(BandPool, RunsEveryBandOfEveryCallOnce) {
    std::atomic<int> faults = 0;
    const auto caller = [&](int first) {
        for (int call = 0; call < 300; ++call)
            faults += !EachBandOnce(1 + (first + call * 7) % 9);
    };
    std::thread other(caller, 3);
    caller(0);
    other.join();
    EXPECT_EQ(faults, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(EachBandOnce(6));
    EXPECT_TRUE(EachBandOnce(1));
}
