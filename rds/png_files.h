#pragma once
// PNG through libpng: a depth picture read into greys, and the 1-bit stereogram written.
#include "rds/depth_picture.h"
#include <memory>
#include <string>

// Reads the PNG at path, colours as the mean of red, green and blue, alpha and gamma ignored,
// 16-bit samples rounded to 8: false with the reason in *error.
bool ReadPng(const std::string& path, DepthPicture* picture, std::string* error);

// A 1-bit picture, black 0 and white 1, its rows filled from any thread, then written as PNG.
class MonochromePng {
  public:
    MonochromePng(short width, short height);
    // Whether there was memory for the picture.
    bool Made() const { return bits_ != nullptr; }
    // Row y's bits, the leftmost pixel in the top bit, (width + 7) / 8 bytes.
    BYTE* Row(short y) { return bits_.get() + std::size_t(y) * stride_; }
    // The picture as PNG into the open file: whether it all went in, with errno set if not.
    bool WriteTo(int fd) const;

  private:
    short width_, height_;
    std::size_t stride_;
    std::unique_ptr<BYTE[]> bits_;
};
