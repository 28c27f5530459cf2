#pragma once
// The depth picture kavelo-rds makes a stereogram of: one grey, its height, a pixel.
#include "platform/win16.h"
#include <string>
#include <vector>

struct DepthPicture {
    short width = 0, height = 0;
    std::vector<BYTE> greys; // top-down rows of width bytes
};

// Why a file that is no picture, or one that cannot be decoded, is refused.
inline constexpr const char* kNotAPicture = "not a picture kavelo-rds reads";

// The largest side a depth picture or stereogram may have.
constexpr int kLargestSide = 32767;

// Reads the named picture, .bmp through the program's own reader and the rest through Qt:
// false with the reason in *error.
bool ReadDepthPicture(const std::string& path, DepthPicture* picture, std::string* error);

// The reason a too large picture is refused.
std::string TooLarge(long width, long height);
