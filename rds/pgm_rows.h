#pragma once
// A binary 8-bit PGM read from the file as the rows are made, so that a tall depth picture takes
// no more memory than a short one: the depth samples are its bytes. Each thread reads the rows it
// makes together in one piece, as few reads as the threads' turns allow, none read twice.
#include "generator/row_form.h"
#include <atomic>
#include <memory>
#include <string>
#include <sys/types.h>

class PgmRows {
  public:
    // The rows of path when it is a binary PGM whose largest value is 255 and which holds all
    // its rows; none for any other file, which the other netpbm reader then takes or refuses.
    static std::unique_ptr<PgmRows> Open(const std::string& path);
    ~PgmRows();
    PgmRows(const PgmRows&) = delete;
    PgmRows& operator=(const PgmRows&) = delete;

    short width() const { return width_; }
    short height() const { return height_; }
    // Row y's samples, 0 past the picture; from any thread, until its next call there. A row not
    // yet read on this thread is read with the rowsTogether - 1 after it, which the thread asks
    // for next.
    DepthRow Row(short y, short count, BYTE* room, int rowsTogether) const;
    // The system's error number of a row that could not be read, or 0.
    int Error() const { return error_; }

  private:
    PgmRows(int fd, off_t rows, short width, short height);

    // Rows read on one thread, of the PgmRows numbered `of`.
    struct Piece;
    void Read(short first, int rows, Piece& piece) const;

    const unsigned long number_; // no two PgmRows of a run share it, as their addresses may
    int fd_;
    off_t rows_; // where row 0 starts
    short width_, height_;
    mutable std::atomic<int> error_{0};
};
