#pragma once
// .bmp through the program's own reader, its pixels as the program's canvas takes them: a
// colour table's colours shown through the palette made of that table, whose entries are greys
// for a depth picture, so that a file gives kavelo-rds the heights it gives the program.
#include "generator/colour_stereogram.h"
#include "rds/depth_picture.h"
#include <string>

// Reads the .bmp at path into greys: false with the reason in *error.
bool ReadBmp(const std::string& path, DepthPicture* picture, std::string* error);
// The same .bmp in colours, through the palette of its table's own colours.
bool ReadBmpColours(const std::string& path, ColourPicture* picture, std::string* error);
