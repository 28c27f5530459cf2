#include "rds/png_files.h"
#include "rds/colour_greys.h"
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <png.h>
#include <unistd.h>
#include <vector>

namespace {

// libpng's complaints are not shown: a file it refuses is refused in one line of our own.
void Quiet(png_structp, png_const_charp) {}

void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

struct Reading {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~Reading() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The rows after libpng's changes, `channels` bytes a pixel, into pixels: as they are when
// `kept` bytes a pixel are wanted, else into greys; a row at a time, or for an interlaced
// picture whole. False when libpng refuses them.
bool ReadRows(png_structp png, int passes, int channels, int kept, std::size_t width,
              std::size_t height, BYTE* pixels) {
    const bool asTheyAre = channels == kept;
    std::vector<BYTE> colours(asTheyAre ? 0 : width * (passes == 1 ? 1 : height) * 3);
    std::vector<png_bytep> rows(passes == 1 ? 0 : height);
    // Back here from a refusal, so that the rows' room is given back.
    if (setjmp(png_jmpbuf(png))) return false;
    const std::size_t stride = width * std::size_t(kept);
    if (passes == 1) {
        for (std::size_t y = 0; y < height; ++y) {
            BYTE* into = pixels + y * stride;
            png_read_row(png, asTheyAre ? into : colours.data(), nullptr);
            if (!asTheyAre) GreysOfColours(colours.data(), 3, int(width), into);
        }
        return true;
    }
    BYTE* whole = asTheyAre ? pixels : colours.data();
    for (std::size_t y = 0; y < height; ++y)
        rows[y] = whole + y * width * std::size_t(channels);
    png_read_image(png, rows.data());
    if (!asTheyAre)
        for (std::size_t y = 0; y < height; ++y)
            GreysOfColours(rows[y], 3, int(width), pixels + y * width);
    return true;
}

// The PNG at path into pixels of `kept` bytes: 1 grey or 3 colour.
bool Decode(const std::string& path, int kept, short* width, short* height,
            std::vector<BYTE>* pixels, std::string* error) {
    *error = kNotAPicture;
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    Reading reading;
    if (!file || !reading.info) return false;
    png_structp png = reading.png;
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file.get());
    png_read_info(png, reading.info);
    png_uint_32 across = 0, down = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, reading.info, &across, &down, &depth, &colour, nullptr, nullptr, nullptr);
    if (across > png_uint_32(kLargestSide) || down > png_uint_32(kLargestSide)) {
        *error = TooLarge(long(across), long(down));
        return false;
    }
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) {
        if (depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (kept == 3) png_set_gray_to_rgb(png);
    }
    if (depth == 16) png_set_scale_16(png);
    png_set_strip_alpha(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, reading.info);
    const int channels = png_get_channels(png, reading.info);
    *width = short(across);
    *height = short(down);
    pixels->resize(std::size_t(across) * down * std::size_t(kept));
    if (!ReadRows(png, passes, channels, kept, across, down, pixels->data())) return false;
    error->clear();
    return true;
}

} // namespace

bool ReadPng(const std::string& path, DepthPicture* picture, std::string* error) {
    return Decode(path, 1, &picture->width, &picture->height, &picture->greys, error);
}

bool ReadPngColours(const std::string& path, ColourPicture* picture, std::string* error) {
    return Decode(path, 3, &picture->width, &picture->height, &picture->rgb, error);
}
