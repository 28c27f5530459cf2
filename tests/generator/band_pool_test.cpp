#include "generator/band_pool.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// Bands that wait on each other for ever fail the test in seconds instead of hanging it until
// the test's own time limit.
class Watchdog {
  public:
    Watchdog()
        : watch_([this] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, kLongest, [this] { return ended_; })) {
                  std::fprintf(stderr, "the bands did not end within %lld s\n",
                               static_cast<long long>(kLongest.count()));
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        done_.notify_one();
        watch_.join();
    }

  private:
    static constexpr auto kLongest = std::chrono::seconds(10);
    std::mutex mutex_;
    std::condition_variable done_;
    bool ended_ = false;
    std::thread watch_;
};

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
    const Watchdog watchdog;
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

// A band that throws, on the calling thread or on another, has its exception reach the caller
// once the other bands are done, and the pool goes on making pictures.
TEST(BandPool, ABandsExceptionReachesTheCaller) {
    const Watchdog watchdog;
    for (const int throwing : {0, 3}) {
        std::atomic<int> made = 0;
        EXPECT_THROW(RunBands(6,
                              [&](int band) {
                                  if (band == throwing) throw std::bad_alloc();
                                  ++made;
                              }),
                     std::bad_alloc)
            << "band " << throwing;
        EXPECT_EQ(made, 5) << "band " << throwing;
        EXPECT_TRUE(EachBandOnce(6));
    }
}
