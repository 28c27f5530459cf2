// kavelo-rds's netpbm readers on any bytes: the size a header announces, and a binary PGM read
// a row at a time. A PGM taken must have a size within the bounds, agree with its header, and
// give every row, padded with the background, without an error.
#include "generator/stereogram.h"
#include "rds/announced_size.h"
#include "rds/depth_picture.h"
#include "rds/pgm_rows.h"
#include "tools/fuzz/fuzz_support.h"
#include <algorithm>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput(data, size, ".pgm");
    const auto announced = AnnouncedSize(path);
    if (const auto rows = PgmRows::Open(path)) {
        fuzz::Require(rows->width() >= 1 && rows->width() <= kLargestSide && rows->height() >= 1 &&
                          rows->height() <= kLargestSide,
                      "a size past the bounds");
        fuzz::Require(announced && announced->first == rows->width() &&
                          announced->second == rows->height(),
                      "a size other than the header's");
        fuzz::Require(std::size_t(rows->width()) * rows->height() < size, "rows past the file");
        // One row more than the picture has, each a few samples wider, read a few rows to a
        // piece; and each row as wide as the picture, handed over where it was read.
        const short count = short(std::min<int>(rows->width() + 3, kLargestSide));
        std::vector<BYTE> room(std::size_t(count) + 1, 0xA5), exact(std::size_t(rows->width()));
        for (int y = 0; y <= rows->height(); ++y) {
            const DepthRow row = rows->Row(short(y), count, room.data(), 3);
            const short inside = y < rows->height() ? std::min(count, rows->width()) : 0;
            fuzz::Require(std::all_of(row.data + inside, row.data + count,
                                      [](BYTE s) { return s == kOutsideDepth; }),
                          "a row not padded with the background");
            fuzz::Require(room[count] == 0xA5, "a row written past its room");
            if (y == rows->height()) break;
            const DepthRow inPlace = rows->Row(short(y), rows->width(), exact.data(), 2);
            fuzz::Require(std::equal(row.data, row.data + inside, inPlace.data),
                          "a row handed over in place other than its copy");
        }
        fuzz::Require(rows->Error() == 0, "a row of a whole file not read");
    }
    std::remove(path.c_str());
    return 0;
}
