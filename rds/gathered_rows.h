#pragma once
// Rows that come from several threads, each thread's in order, gathered into blocks that one thread
// at a time writes out, block after block down the picture: the threads never meet on the file, and
// the file gets large writes one after the other.
#include "platform/win16.h"
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

class GatheredRows {
  public:
    // Writes count rows from row first on, in the order the block holds them.
    using Write = std::function<void(short first, short count, const BYTE* bytes)>;

    // rows rows of rowBytes each, made by up to `threads` threads at once, each taking runs of
    // rowsPerRun rows top to bottom, written in blocks of whole runs of at least blockBytes (or
    // every row). bottomUp: a block holds its rows from its last up, as a .bmp file stores them.
    // ready, if given, takes each block on the thread that completed it, before the block's
    // turn to be written: work on a block there is done on every thread at once.
    GatheredRows(short rows, std::size_t rowBytes, int threads, int rowsPerRun, bool bottomUp,
                 std::size_t blockBytes, Write write, Write ready = {});
    // Whether there was memory for the blocks.
    bool Made() const { return room_ != nullptr; }

    // The rowBytes bytes for row y, once its block has room: a row more than the blocks in
    // memory below the lowest row not yet written waits until the rows above it are written.
    BYTE* Room(short y);
    // Row y is in its room: the block it completes, and any complete ones after it, are written
    // on this thread unless another is writing.
    void Filled(short y);
    // Which of the blocks held in memory row y's block takes, 0 to Slots() - 1: what ready makes
    // of a block can be kept in the slot's place until the block is written.
    int SlotOf(short y) const { return y / blockRows_ % slots_; }
    int Slots() const { return slots_; }
    // The most bytes a block holds.
    std::size_t BlockBytes() const { return std::size_t(blockRows_) * rowBytes_; }

  private:
    int RowsIn(int block) const;
    BYTE* Slot(int block) const;
    void WriteCompleteBlocks(std::unique_lock<std::mutex>& lock);

    const short rows_;
    const std::size_t rowBytes_;
    const bool bottomUp_;
    const Write write_, ready_;
    int blockRows_ = 1, slots_ = 1;
    std::unique_ptr<BYTE[]> room_;
    std::unique_ptr<std::atomic<int>[]> filled_; // rows in each slot's block so far
    std::unique_ptr<bool[]> complete_;           // under mutex_
    std::mutex mutex_;
    std::condition_variable written_;
    std::atomic<int> nextToWrite_{0}; // changed under mutex_
    bool writing_ = false;            // under mutex_
};
