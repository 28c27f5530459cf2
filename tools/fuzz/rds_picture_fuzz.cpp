// kavelo-rds's depth picture on any bytes, as the command line reads it: a .bmp through the
// program's reader and its greys read back, anything else as a PGM a row at a time or through
// the PNG path. A picture taken must have a size within the bounds and one grey a pixel.
#include "rds/depth_picture.h"
#include "tools/fuzz/fuzz_support.h"
#include <QImageReader>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool bmp = size >= 2 && std::memcmp(data, "BM", 2) == 0;
    const std::string path = fuzz::WriteInput(data, size, bmp ? ".bmp" : ".png");
    // Pictures too large to decode in a fuzz run's memory are left to the tests; their
    // headers are still read.
    const QSize announced = QImageReader(QString::fromStdString(path)).size();
    constexpr long kMostPixels = 1L << 22;
    if (long(announced.width()) * announced.height() <= kMostPixels) {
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
            const DepthRowReader rows = picture.Rows();
            for (short y = 0; y < picture.height; ++y)
                rows(y, picture.width, room.data());
        } else {
            fuzz::Require(!error.empty(), "a refusal without a reason");
        }
    }
    std::remove(path.c_str());
    return 0;
}
