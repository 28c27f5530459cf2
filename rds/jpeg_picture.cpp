/*
 * Decodes a JPEG into one grey byte or three colour bytes a pixel, by one path for both public
 * readers. Decode sets up libjpeg, checks the size and picks the output colours; ReadRows then
 * takes the scanlines and converts those that do not come in the wanted form. libjpeg's handler
 * for fatal errors must not return, so Refuse jumps to the latest setjmp: Decode's until the rows
 * begin, ReadRows' from then on.
 */
#include "rds/jpeg_picture.h"
#include "rds/colour_greys.h"
#include <algorithm>
#include <csetjmp>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <memory>
#include <vector>

namespace {

// libjpeg holds only the address of manager, which must stay the first member for Refuse to cast
// that address back to the whole struct.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void Refuse(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1);
}

// libjpeg's warnings (a file cut short) are not shown: what it decodes is taken.
void Quiet(j_common_ptr) {}

struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Rows of the started decompression into pixels of `kept` bytes, converted from its output
// colours: 1 grey or 3 colour. False when libjpeg refuses them.
bool ReadRows(jpeg_decompress_struct* jpeg, Errors* errors, int kept, BYTE* pixels) {
    const std::size_t width = jpeg->output_width;
    const int channels = jpeg->output_components;
    std::vector<BYTE> samples(width * std::size_t(channels)), colours(width * 3);
    // From here a jump must land in this frame, after the vectors are made, so that the return
    // frees them; a jump straight to Decode would skip their destructors.
    if (setjmp(errors->jump)) return false;
    while (jpeg->output_scanline < jpeg->output_height) {
        BYTE* into = pixels + std::size_t(jpeg->output_scanline) * width * std::size_t(kept);
        JSAMPROW row = channels == kept ? into : samples.data();
        jpeg_read_scanlines(jpeg, &row, 1);
        if (channels == kept) continue;
        const BYTE* rgb = samples.data();
        if (channels == 4) {
            for (std::size_t x = 0; x < width; ++x) {
                // The inks are inverted, 255 being none, so each is scaled by the black one: a
                // sample of 200 with k 128 gives 200 * 128 / 255 = 100.
                const unsigned k = samples[4 * x + 3];
                for (int c = 0; c < 3; ++c)
                    colours[3 * x + std::size_t(c)] =
                        BYTE(samples[4 * x + std::size_t(c)] * k / 255);
            }
            rgb = colours.data();
        }
        if (kept == 3)
            std::copy(rgb, rgb + 3 * width, into);
        else
            GreysOfColours(rgb, 3, int(width), into);
    }
    return true;
}

// The JPEG at path into pixels of `kept` bytes.
bool Decode(const std::string& path, int kept, short* width, short* height,
            std::vector<BYTE>* pixels, std::string* error) {
    *error = kNotAPicture;
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    // Outside the frame, as what libjpeg fills in must outlast a jump back to it.
    const auto jpeg = std::make_unique<jpeg_decompress_struct>();
    const auto errors = std::make_unique<Errors>();
    jpeg->err = jpeg_std_error(&errors->manager);
    errors->manager.error_exit = Refuse;
    errors->manager.output_message = Quiet;
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(jpeg.get());
        return false;
    }
    jpeg_create_decompress(jpeg.get());
    jpeg_stdio_src(jpeg.get(), file.get());
    jpeg_read_header(jpeg.get(), TRUE);
    // Both sides are checked before they are narrowed to short and before the decompression
    // starts.
    if (jpeg->image_width > JDIMENSION(kLargestSide) ||
        jpeg->image_height > JDIMENSION(kLargestSide)) {
        *error = TooLarge(long(jpeg->image_width), long(jpeg->image_height));
        jpeg_destroy_decompress(jpeg.get());
        return false;
    }
    const bool inks = jpeg->jpeg_color_space == JCS_CMYK || jpeg->jpeg_color_space == JCS_YCCK;
    // A grey file wanted in colours comes out as RGB, so ReadRows converts only CMYK rows and RGB
    // rows wanted as greys.
    jpeg->out_color_space = jpeg->jpeg_color_space == JCS_GRAYSCALE && kept == 1 ? JCS_GRAYSCALE
                            : inks                                               ? JCS_CMYK
                                                                                 : JCS_RGB;
    jpeg_start_decompress(jpeg.get());
    *width = short(jpeg->output_width);
    *height = short(jpeg->output_height);
    bool read = false;
    // The unique_ptr frees just the struct; what libjpeg allocated itself has to be released here
    // before the exception goes on.
    try {
        pixels->resize(std::size_t(jpeg->output_width) * jpeg->output_height * std::size_t(kept));
        read = ReadRows(jpeg.get(), errors.get(), kept, pixels->data());
    } catch (...) {
        jpeg_destroy_decompress(jpeg.get());
        throw;
    }
    jpeg_destroy_decompress(jpeg.get());
    if (read) error->clear();
    return read;
}

} // namespace

bool ReadJpeg(const std::string& path, DepthPicture* picture, std::string* error) {
    return Decode(path, 1, &picture->width, &picture->height, &picture->greys, error);
}

bool ReadJpegColours(const std::string& path, ColourPicture* picture, std::string* error) {
    return Decode(path, 3, &picture->width, &picture->height, &picture->rgb, error);
}
