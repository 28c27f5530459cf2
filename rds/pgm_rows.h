#pragma once
// A binary 8-bit PGM read a row at a time from the file as the rows are made, so that a tall
// depth picture takes no more memory than a short one: the depth samples are its bytes.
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
    // Row y's samples read into room, 0 past the picture; from any thread.
    DepthRow operator()(short y, short count, BYTE* room) const;
    // The system's error number of a row that could not be read, or 0.
    int Error() const { return error_; }

  private:
    PgmRows(int fd, off_t rows, short width, short height);

    int fd_;
    off_t rows_; // where row 0 starts
    short width_, height_;
    mutable std::atomic<int> error_{0};
};
