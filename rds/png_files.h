#pragma once
// PNG through libpng: a depth picture read into greys or colours, and the stereogram written.
#include "generator/colour_stereogram.h"
#include "rds/depth_picture.h"
#include <memory>
#include <string>

// Reads the PNG at path, colours as the mean of red, green and blue, alpha and gamma ignored,
// 16-bit samples rounded to 8: false with the reason in *error.
bool ReadPng(const std::string& path, DepthPicture* picture, std::string* error);
// The same PNG in colours, greys as colours.
bool ReadPngColours(const std::string& path, ColourPicture* picture, std::string* error);

// A 1-bit picture, black 0 and white 1, or one of colours, its rows filled from any thread,
// then written as PNG.
class HeldPng {
  public:
    HeldPng(short width, short height, bool colour);
    // Whether there was memory for the picture.
    bool Made() const { return bits_ != nullptr; }
    // Row y: its bits, the leftmost pixel in the top bit, (width + 7) / 8 bytes; or in colour
    // width red, green and blue triples.
    BYTE* Row(short y) { return bits_.get() + std::size_t(y) * stride_; }
    // The picture as PNG into the open file: whether it all went in, with errno set if not.
    bool WriteTo(int fd) const;

  private:
    short width_, height_;
    bool colour_;
    std::size_t stride_;
    std::unique_ptr<BYTE[]> bits_;
};
