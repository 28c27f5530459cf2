#pragma once
#include "generator/row_form.h"
#include "platform/types.h"

// Views over plain top-down buffers of one byte per pixel, rows width bytes long.

// Depth samples straight from grey levels, in place where the row is wide enough.
class GreyDepthReader {
  public:
    GreyDepthReader(const BYTE* pixels, short width, short height)
        : pixels_(pixels), width_(width), height_(height) {}
    DepthRow operator()(short y, short count, BYTE* depth) const;

  private:
    const BYTE* pixels_;
    short width_, height_;
};

// Dots stored as they are, 0 black and 255 white.
class GreyDotWriter {
  public:
    GreyDotWriter(BYTE* pixels, short width, short height)
        : pixels_(pixels), width_(width), height_(height) {}
    void operator()(short y, short count, const BYTE* dots) const;

  private:
    BYTE* pixels_;
    short width_, height_;
};
