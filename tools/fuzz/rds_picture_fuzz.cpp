// kavelo-rds's depth picture on any bytes, as the command line reads it: a .bmp through the
// program's reader and its greys read back, netpbm pictures, PNG and JPEG. A picture taken must
// have a size within the bounds and one grey a pixel; the same bytes read as a texture, one
// colour a pixel.
#include "rds/announced_size.h"
#include "rds/depth_picture.h"
#include "tools/fuzz/fuzz_support.h"
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Its kind is told by its first bytes, not by its name.
    const std::string path = fuzz::WriteInput(data, size, ".depth");
    // Pictures too large to decode in a fuzz run's memory are left to the tests; their
    // headers are still read.
    const auto announced = AnnouncedSize(path);
    constexpr long kMostSide = 2048;
    if (!announced || (announced->first <= kMostSide && announced->second <= kMostSide)) {
        DepthPicture picture;
        std::string error;
        if (ReadDepthPicture(path, &picture, &error)) {
            fuzz::Require(picture.width >= 1 && picture.width <= kLargestSide &&
                              picture.height >= 1 && picture.height <= kLargestSide,
                          "a size past the bounds");
            fuzz::Require(picture.file ||
                              picture.greys.size() == std::size_t(picture.width) * picture.height,
                          "greys of another size");
            std::vector<BYTE> room(std::size_t(picture.width));
            const DepthRowReader rows = picture.Rows(3);
            for (short y = 0; y < picture.height; ++y)
                rows(y, picture.width, room.data());
        } else {
            fuzz::Require(!error.empty(), "a refusal without a reason");
        }
        ColourPicture pattern;
        if (ReadPattern(path, &pattern, &error))
            fuzz::Require(pattern.width >= 1 && pattern.height >= 1 &&
                              pattern.rgb.size() == std::size_t(3) * pattern.width * pattern.height,
                          "colours of another size");
        else
            fuzz::Require(!error.empty(), "a refusal without a reason");
    }
    std::remove(path.c_str());
    return 0;
}
