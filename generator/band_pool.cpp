#include "generator/band_pool.h"
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A word that threads wait on for a change, asleep: a waiter that spun would take a processor
// from the bands still being made, which on a machine with fewer processors than bands is the
// one that the picture waits for.
class Signal {
  public:
    std::uint64_t Load() const { return value_.load(); }

    void Store(std::uint64_t value) {
        {
            const std::lock_guard lock(mutex_);
            value_.store(value);
        }
        wake_.notify_all();
    }

    std::uint64_t AwaitChange(std::uint64_t old) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return value_.load() != old; });
        return value_.load();
    }

  private:
    std::atomic<std::uint64_t> value_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
};

// Each picture is announced by one word: a serial number above, its number of bands in the low
// 16 bits, so that a thread never pairs one picture's count with another's.
constexpr int kBandBits = 16;
constexpr std::uint64_t kBandMask = (1u << kBandBits) - 1;

class BandPool {
  public:
    ~BandPool() {
        stopping_.store(true);
        picture_.Store(picture_.Load() + (kBandMask + 1));
    }

    void Run(int bands, const std::function<void(int)>& band) {
        const std::lock_guard turn(turn_);
        bands = std::min<int>(bands, kBandMask);
        // A machine that will not start another thread has the bands left over made here.
        try {
            while (int(workers_.size()) < bands - 1)
                workers_.emplace_back([this, index = int(workers_.size()) + 1] { Work(index); });
        } catch (const std::system_error&) {
        }
        const int shared = std::min(bands, int(workers_.size()) + 1);
        job_ = &band;
        failure_ = nullptr;
        left_.Store(std::uint64_t(shared - 1));
        picture_.Store(((picture_.Load() >> kBandBits) + 1) << kBandBits | std::uint64_t(shared));
        std::exception_ptr failure;
        try {
            band(0);
            for (int b = shared; b < bands; ++b)
                band(b);
        } catch (...) {
            failure = std::current_exception();
        }
        for (std::uint64_t left = left_.Load(); left != 0; left = left_.Load())
            left_.AwaitChange(left);
        if (!failure) failure = failure_;
        if (failure) std::rethrow_exception(failure);
    }

  private:
    // Worker index makes band index of every picture that has that many bands.
    void Work(int index) {
        std::uint64_t seen = 0;
        for (;;) {
            seen = picture_.AwaitChange(seen);
            if (stopping_.load()) return;
            if (std::uint64_t(index) >= (seen & kBandMask)) continue;
            std::exception_ptr failure;
            try {
                (*job_)(index);
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(done_);
            if (failure && !failure_) failure_ = failure;
            left_.Store(left_.Load() - 1);
        }
    }

    std::mutex turn_, done_;
    const std::function<void(int)>* job_ = nullptr;
    std::exception_ptr failure_; // the first a worker's band threw, under done_
    Signal picture_, left_;
    std::atomic<bool> stopping_{false};
    // Last, so that the workers are joined before what they use goes.
    std::vector<std::jthread> workers_;
};

} // namespace

void RunBands(int bands, const std::function<void(int)>& band) {
    if (bands <= 1) {
        if (bands == 1) band(0);
        return;
    }
    static BandPool pool;
    pool.Run(bands, band);
}
