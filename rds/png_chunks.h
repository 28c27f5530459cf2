#pragma once
// The chunks of a PNG made in pieces: its start, its rows deflated a block at a time on any
// thread, each block's deflate blocks ending on a byte so that the blocks join, in order, into
// the one stream a PNG holds, and its end with that stream's check.
#include "platform/win16.h"
#include <cstddef>
#include <vector>

// The signature, the header of a 1-bit picture, black 0 and white 1, or of a colour one, and
// the stream's start.
std::vector<BYTE> PngStart(short width, short height, bool colour);

// Rows, each after its filter byte, deflated into an IDAT chunk, with their checksum and length
// for the stream's check.
struct DeflatedRows {
    std::vector<BYTE> chunk;
    unsigned long adler = 0;
    std::size_t length = 0;
};
// count bytes of rows deflated into *into, whose room is used again; the last block closes the
// stream. Throws bad_alloc when there is no memory for it.
void DeflateRows(const BYTE* rows, std::size_t count, bool last, DeflatedRows* into);

// The stream's check over every row, and the picture's end.
std::vector<BYTE> PngEnd(unsigned long adler);
