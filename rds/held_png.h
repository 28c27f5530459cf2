#pragma once
// The stereogram as PNG, held whole until its last row has come, then compressed on several
// threads: each takes a band of rows into deflate blocks of its own, which end on a byte, so
// that the bands join into the one stream a PNG holds, read by any PNG reader.
#include "platform/win16.h"
#include <cstddef>
#include <memory>

// A 1-bit picture, black 0 and white 1, or one of colours, its rows filled from any thread.
class HeldPng {
  public:
    HeldPng(short width, short height, bool colour);
    // Whether there was memory for the picture.
    bool Made() const { return bits_ != nullptr; }
    // Row y: its bits, the leftmost pixel in the top bit, (width + 7) / 8 bytes; or in colour
    // width red, green and blue triples.
    BYTE* Row(short y) { return bits_.get() + std::size_t(y) * stride_; }
    // The picture as PNG into the open file, compressed on `threads` threads: whether it all
    // went in, with errno set if not.
    bool WriteTo(int fd, int threads) const;

  private:
    short width_, height_;
    bool colour_;
    std::size_t stride_;
    std::unique_ptr<BYTE[]> bits_;
};
