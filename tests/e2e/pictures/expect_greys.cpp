// Compares a saved depth picture's greys with those Kavelo must make of a picture: each
// 16-bit channel that ImageMagick reads rounded to the nearest 8-bit value, then
// (blue + green + red) / 3.
// usage: expect_greys PICTURE.rgb16 SAVED.gray   (big-endian 16-bit RGB; 8-bit greys)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned Channel(const std::string& rgb, std::size_t at) {
    const auto high = static_cast<unsigned char>(rgb[at]);
    const auto low = static_cast<unsigned char>(rgb[at + 1]);
    return ((high << 8 | low) + 128u) / 257u;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: expect_greys PICTURE.rgb16 SAVED.gray\n");
        return 2;
    }
    const std::string rgb = Read(argv[1]), greys = Read(argv[2]);
    if (rgb.size() != greys.size() * 6) {
        std::fprintf(stderr, "%zu colours for %zu greys\n", rgb.size() / 6, greys.size());
        return 1;
    }
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < greys.size(); ++i) {
        const unsigned expected =
            (Channel(rgb, 6 * i) + Channel(rgb, 6 * i + 2) + Channel(rgb, 6 * i + 4)) / 3;
        const auto got = static_cast<unsigned char>(greys[i]);
        if (got != expected && ++wrong <= 3)
            std::fprintf(stderr, "pixel %zu: %u for %u\n", i, got, expected);
    }
    if (wrong != 0) std::fprintf(stderr, "%zu pixels wrong\n", wrong);
    return wrong == 0 ? 0 : 1;
}
