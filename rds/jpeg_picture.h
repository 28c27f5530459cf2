#pragma once
// JPEG through libjpeg-turbo, read into greys or colours.
#include "generator/colour_stereogram.h"
#include "rds/depth_picture.h"
#include <string>

// Reads the JPEG at path, colours as the mean of red, green and blue (CMYK as its printers'
// inverted inks): false with the reason in *error.
bool ReadJpeg(const std::string& path, DepthPicture* picture, std::string* error);
// The same JPEG in colours, greys as colours.
bool ReadJpegColours(const std::string& path, ColourPicture* picture, std::string* error);
