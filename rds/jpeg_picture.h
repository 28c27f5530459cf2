#pragma once
// JPEG through libjpeg-turbo, read into greys.
#include "rds/depth_picture.h"
#include <string>

// Reads the JPEG at path, colours as the mean of red, green and blue (CMYK as its printers'
// inverted inks): false with the reason in *error.
bool ReadJpeg(const std::string& path, DepthPicture* picture, std::string* error);
