#pragma once
// PNG through libpng: a depth picture read into greys or colours.
#include "generator/colour_stereogram.h"
#include "rds/depth_picture.h"
#include <memory>
#include <string>

// Reads the PNG at path, colours as the mean of red, green and blue, alpha and gamma ignored,
// 16-bit samples rounded to 8: false with the reason in *error.
bool ReadPng(const std::string& path, DepthPicture* picture, std::string* error);
// The same PNG in colours, greys as colours.
bool ReadPngColours(const std::string& path, ColourPicture* picture, std::string* error);
