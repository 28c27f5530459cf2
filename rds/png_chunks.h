#pragma once
// The chunks of a PNG made in pieces: its start, its rows deflated a block at a time on any
// thread, each block's deflate blocks ending on a byte so that the blocks join, in order, into
// the one stream a PNG holds, and its end with that stream's check.
#include "platform/win16.h"
#include <cstddef>
#include <memory>
#include <vector>

// The signature, the header of a 1-bit picture, black 0 and white 1, or of a colour one, and
// the stream's start.
std::vector<BYTE> PngStart(short width, short height, bool colour);

struct z_stream_s;

// Rows, each after its filter byte, deflated into an IDAT chunk, with their checksum and length
// for the stream's check. Its memory is taken when it is made, so that deflating takes none on
// a band thread, where a thread's first allocation reserves an arena of its own.
class DeflatedRows {
  public:
    // For blocks of at most mostBytes; throws bad_alloc when there is no memory for them.
    explicit DeflatedRows(std::size_t mostBytes);
    ~DeflatedRows();
    DeflatedRows(const DeflatedRows&) = delete;
    DeflatedRows& operator=(const DeflatedRows&) = delete;

    // count bytes of rows deflated in place of the last block; the last block closes the
    // stream.
    void Deflate(const BYTE* rows, std::size_t count, bool last);
    const std::vector<BYTE>& Chunk() const { return chunk_; }
    unsigned long Adler() const { return adler_; }
    std::size_t Length() const { return length_; }

  private:
    std::unique_ptr<z_stream_s> stream_;
    std::vector<BYTE> chunk_;
    unsigned long adler_ = 0;
    std::size_t length_ = 0, room_ = 0;
};

// The stream's check over every row, and the picture's end.
std::vector<BYTE> PngEnd(unsigned long adler);
