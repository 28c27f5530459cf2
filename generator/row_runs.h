#pragma once
#include <algorithm>
#include <atomic>

// The rows a thread makes at one turn of a picture width dots wide and `rows` high, made on
// `threads` threads: about 128 K dots, and fewer where that leaves a thread under four runs, so
// that the runs spread evenly over the threads and the rows being made at any time lie close
// together, where a writer gathering them in order holds them.
int RowsPerRun(short width, int rows, int threads);

// A picture's rows as runs of consecutive rows, handed out top to bottom to whichever thread
// asks next.
class RowRuns {
  public:
    RowRuns(int rows, int rowsPerRun) : rows_(rows), rowsPerRun_(std::max(rowsPerRun, 1)) {}

    int Count() const { return (rows_ + rowsPerRun_ - 1) / rowsPerRun_; }

    // The next run [*top, *bottom) not yet taken; false when none is left.
    bool Take(int* top, int* bottom) {
        const int run = next_.fetch_add(1);
        if (run >= Count()) return false;
        *top = run * rowsPerRun_;
        *bottom = std::min(*top + rowsPerRun_, rows_);
        return true;
    }

  private:
    const int rows_, rowsPerRun_;
    std::atomic<int> next_{0};
};
