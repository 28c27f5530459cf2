#pragma once
// The netpbm pictures PgmRows leaves: plain and raw PBM, PGM and PPM (P1 to P6) and PAM (P7),
// read whole into greys or colours. Samples are scaled from the largest value to 255, two bytes
// each past 255; a colour is the mean of red, green and blue, alpha dropped; PBM's 1 is black.
#include "generator/colour_stereogram.h"
#include "rds/depth_picture.h"
#include <string>

// Reads the netpbm file at path: false with the reason in *error.
bool ReadNetpbm(const std::string& path, DepthPicture* picture, std::string* error);
// The same netpbm file in colours, greys as colours.
bool ReadNetpbmColours(const std::string& path, ColourPicture* picture, std::string* error);
