#include "rds/gathered_rows.h"
#include <algorithm>
#include <new>

GatheredRows::GatheredRows(short rows, std::size_t rowBytes, int threads, int rowsPerRun,
                           bool bottomUp, std::size_t blockBytes, Write write, Write ready)
    : rows_(std::max<short>(rows, 1)), rowBytes_(std::max<std::size_t>(rowBytes, 1)),
      bottomUp_(bottomUp), write_(std::move(write)), ready_(std::move(ready)) {
    // Whole runs to a block, and room for the runs being made on
    // every thread past the block being written, so that a thread seldom waits; and for a
    // block on each thread while ready takes it, which keeps its room until it is written.
    const int run = std::max(rowsPerRun, 1);
    const std::size_t runBytes = std::size_t(run) * rowBytes_;
    blockRows_ = std::min(
        int(run * ((std::max<std::size_t>(blockBytes, 1) + runBytes - 1) / runBytes)), int(rows_));
    const int blocks = (rows_ + blockRows_ - 1) / blockRows_;
    const int making = (std::max(threads, 1) * run + blockRows_ - 1) / blockRows_;
    slots_ = std::min(2 + making + (ready_ ? std::max(threads, 1) : 0), blocks);
    room_.reset(new (std::nothrow) BYTE[std::size_t(slots_) * blockRows_ * rowBytes_]);
    filled_.reset(new (std::nothrow) std::atomic<int>[std::size_t(slots_)]);
    complete_.reset(new (std::nothrow) bool[std::size_t(slots_)]);
    if (!filled_ || !complete_) {
        room_.reset();
        return;
    }
    for (int s = 0; s < slots_; ++s) {
        filled_[s] = 0;
        complete_[s] = false;
    }
}

int GatheredRows::RowsIn(int block) const {
    return std::min(blockRows_, rows_ - block * blockRows_);
}

BYTE* GatheredRows::Slot(int block) const {
    return room_.get() + std::size_t(block % slots_) * blockRows_ * rowBytes_;
}

BYTE* GatheredRows::Room(short y) {
    const int block = y / blockRows_;
    if (block >= nextToWrite_.load() + slots_) {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [&] { return block < nextToWrite_.load() + slots_; });
    }
    const int inBlock = y - block * blockRows_;
    const int place = bottomUp_ ? RowsIn(block) - 1 - inBlock : inBlock;
    return Slot(block) + std::size_t(place) * rowBytes_;
}

void GatheredRows::Filled(short y) {
    const int block = y / blockRows_;
    if (filled_[block % slots_].fetch_add(1) + 1 < RowsIn(block)) return;
    if (ready_) ready_(short(block * blockRows_), short(RowsIn(block)), Slot(block));
    std::unique_lock lock(mutex_);
    complete_[block % slots_] = true;
    if (!writing_) WriteCompleteBlocks(lock);
}

// Blocks go out in order, the lock let go while each is written; a block completed meanwhile is
// left to this thread, which looks again before it stops writing.
void GatheredRows::WriteCompleteBlocks(std::unique_lock<std::mutex>& lock) {
    writing_ = true;
    for (int block = nextToWrite_.load(); complete_[block % slots_]; block = nextToWrite_.load()) {
        lock.unlock();
        write_(short(block * blockRows_), short(RowsIn(block)), Slot(block));
        lock.lock();
        complete_[block % slots_] = false;
        filled_[block % slots_] = 0;
        nextToWrite_.store(block + 1);
        written_.notify_all();
    }
    writing_ = false;
}
