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

// The rows after libpng's changes, `channels` bytes a pixel, into greys: a row at a time, or
// for an interlaced picture whole. False when libpng refuses them.
bool ReadRows(png_structp png, int passes, int channels, std::size_t width, std::size_t height,
              BYTE* greys) {
    std::vector<BYTE> colours(channels == 1 ? 0 : width * (passes == 1 ? 1 : height) * 3);
    std::vector<png_bytep> rows(passes == 1 ? 0 : height);
    // Back here from a refusal, so that the rows' room is given back.
    if (setjmp(png_jmpbuf(png))) return false;
    if (passes == 1) {
        for (std::size_t y = 0; y < height; ++y) {
            BYTE* into = greys + y * width;
            png_read_row(png, channels == 1 ? into : colours.data(), nullptr);
            if (channels != 1) GreysOfColours(colours.data(), 3, int(width), into);
        }
        return true;
    }
    BYTE* whole = channels == 1 ? greys : colours.data();
    for (std::size_t y = 0; y < height; ++y)
        rows[y] = whole + y * width * std::size_t(channels);
    png_read_image(png, rows.data());
    if (channels != 1)
        for (std::size_t y = 0; y < height; ++y)
            GreysOfColours(rows[y], 3, int(width), greys + y * width);
    return true;
}

struct Output {
    int fd;
    int error = 0;
};

void WriteBytes(png_structp png, png_bytep bytes, png_size_t count) {
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    while (count > 0) {
        const ssize_t written = write(out->fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            out->error = written < 0 ? errno : ENOSPC;
            png_longjmp(png, 1);
        }
        bytes += written;
        count -= std::size_t(written);
    }
}

void Flush(png_structp) {}

} // namespace

bool ReadPng(const std::string& path, DepthPicture* picture, std::string* error) {
    *error = kNotAPicture;
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    Reading reading;
    if (!file || !reading.info) return false;
    png_structp png = reading.png;
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file.get());
    png_read_info(png, reading.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, reading.info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    if (width > png_uint_32(kLargestSide) || height > png_uint_32(kLargestSide)) {
        *error = TooLarge(long(width), long(height));
        return false;
    }
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (depth == 16) png_set_scale_16(png);
    png_set_strip_alpha(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, reading.info);
    const int channels = png_get_channels(png, reading.info);
    picture->width = short(width);
    picture->height = short(height);
    picture->greys.resize(std::size_t(width) * height);
    if (!ReadRows(png, passes, channels, width, height, picture->greys.data())) return false;
    error->clear();
    return true;
}

MonochromePng::MonochromePng(short width, short height)
    : width_(width), height_(height), stride_((std::size_t(width) + 7) / 8),
      bits_(new (std::nothrow) BYTE[stride_ * std::size_t(height)]) {}

bool MonochromePng::WriteTo(int fd) const {
    // Outside the frame, so that a failed write's number outlasts the jump back.
    const auto out = std::make_unique<Output>(Output{fd});
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        errno = out->error != 0 ? out->error : ENOMEM;
        return false;
    }
    png_set_write_fn(png, out.get(), WriteBytes, Flush);
    png_set_IHDR(png, info, png_uint_32(width_), png_uint_32(height_), 1, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (short y = 0; y < height_; ++y)
        png_write_row(png, bits_.get() + std::size_t(y) * stride_);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
