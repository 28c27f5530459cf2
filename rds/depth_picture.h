#pragma once
// The depth picture kavelo-rds makes a stereogram of: one grey, its height, a pixel.
#include "generator/colour_stereogram.h"
#include "generator/stereogram.h"
#include "platform/types.h"
#include "rds/pgm_rows.h"
#include <memory>
#include <string>
#include <vector>

struct DepthPicture {
    short width = 0, height = 0;
    std::vector<BYTE> greys;       // top-down rows of width bytes, or
    std::unique_ptr<PgmRows> file; // the rows as the file holds them

    // Row y's samples, from any thread, which asks for rowsTogether rows one after the other.
    DepthRowReader Rows(int rowsTogether) const;
};

// Why a file that is no picture, or one that cannot be decoded, is refused.
inline constexpr const char* kNotAPicture = "not a picture kavelo-rds reads";
inline constexpr const char* kNoMemory = "not enough memory";

// The largest side a depth picture or stereogram may have.
constexpr int kLargestSide = 32767;

// Reads the named picture ("-": standard input), told by its first bytes: .bmp through the
// program's own reader, an 8-bit binary PGM a thread's rows at a time as the stereogram is made,
// other netpbm pictures, PNG and JPEG whole: false with the reason in *error.
bool ReadDepthPicture(const std::string& path, DepthPicture* picture, std::string* error);

// Reads the named picture whole in colours, as ReadDepthPicture tells and refuses it: the
// pattern of a textured stereogram.
bool ReadPattern(const std::string& path, ColourPicture* picture, std::string* error);

// The reason a too large picture is refused.
std::string TooLarge(long width, long height);
