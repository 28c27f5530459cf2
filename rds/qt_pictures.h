#pragma once
// The pictures that go through Qt's image readers and writers: every depth picture but .bmp,
// and the stereogram as PNG. Qt needs no display for them.
#include "rds/depth_picture.h"
#include <memory>
#include <string>

// Reads a picture in any format Qt reads into greys (R + G + B) / 3, alpha ignored: false with
// the reason in *error when it is none or too large.
bool ReadQtPicture(const std::string& path, DepthPicture* picture, std::string* error);

// A 1-bit picture, black 0 and white 1, its rows filled from any thread, then written as PNG.
class MonochromePicture {
  public:
    MonochromePicture(short width, short height);
    ~MonochromePicture();
    // Whether there was memory for the picture.
    bool Made() const;
    // Row y's bits, the leftmost pixel in the top bit, (width + 7) / 8 bytes.
    BYTE* Row(short y);
    // The picture as PNG into the open file: whether it all went in.
    bool WriteTo(int fd);

  private:
    struct Image;
    std::unique_ptr<Image> image_;
};
