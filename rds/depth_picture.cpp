#include "rds/depth_picture.h"
#include "generator/grey_views.h"
#include "platform/gdi/gdi.h"
#include "rds/announced_size.h"
#include "rds/bmp_picture.h"
#include "rds/jpeg_picture.h"
#include "rds/netpbm_picture.h"
#include "rds/png_files.h"
#include "rds/standard_streams.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kind of picture the file's first bytes name.
enum class Kind { Bmp, Png, Jpeg, Netpbm, Other };

Kind KindOf(const std::string& path) {
    unsigned char head[8] = {};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(head), sizeof head);
    if (head[0] == 'B' && head[1] == 'M') return Kind::Bmp;
    if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) return Kind::Png;
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Kind::Jpeg;
    if (head[0] == 'P' && head[1] >= '1' && head[1] <= '7') return Kind::Netpbm;
    return Kind::Other;
}

// The file must be a regular file that can be opened for reading; a pipe or a device would
// block or never end.
bool Readable(const std::string& path, std::string* error) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = "not a regular file";
        return false;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    close(fd);
    return true;
}

} // namespace

DepthRowReader DepthPicture::Rows(int rowsTogether) const {
    if (file)
        return [rows = file.get(), rowsTogether](short y, short count, BYTE* room) {
            return rows->Row(y, count, room, rowsTogether);
        };
    return GreyDepthReader(greys.data(), width, height);
}

std::string TooLarge(long width, long height) {
    return "too large: " + std::to_string(width) + " x " + std::to_string(height) +
           ", the most is 32767 x 32767";
}

namespace {

// What ReadDepthPicture and ReadPattern share: the file, told by its first bytes and refused
// when it announces a size past the largest. Its path in *path, or none with the reason.
std::optional<Kind> Opened(const std::string& name, std::string* path, std::string* error) {
    *path = name == kStandardStream ? StandardInputFile(error) : name;
    if (path->empty() || !Readable(*path, error)) return {};
    const Kind kind = KindOf(*path);
    // Told before a reader takes the file, which some readers refuse without a word.
    const auto size = AnnouncedSize(*path);
    if (size && (size->first > kLargestSide || size->second > kLargestSide)) {
        *error = TooLarge(size->first, size->second);
        return {};
    }
    // The program's reader holds a picture as one of its bitmaps, which have a bound of their
    // own; a picture past it is a picture all the same, and is refused as too large.
    if (kind == Kind::Bmp && size && size->first * size->second > kMaxBitmapPixels) {
        *error = "too large: " + std::to_string(size->first) + " x " +
                 std::to_string(size->second) + ", a .bmp may have at most " +
                 std::to_string(kMaxBitmapPixels) + " pixels";
        return {};
    }
    if (kind == Kind::Other) {
        *error = kNotAPicture;
        return {};
    }
    return kind;
}

} // namespace

bool ReadDepthPicture(const std::string& name, DepthPicture* picture, std::string* error) {
    std::string path;
    const auto kind = Opened(name, &path, error);
    if (!kind) return false;
    switch (*kind) {
    case Kind::Bmp:
        return ReadBmp(path, picture, error);
    case Kind::Png:
        return ReadPng(path, picture, error);
    case Kind::Jpeg:
        return ReadJpeg(path, picture, error);
    case Kind::Netpbm:
        if ((picture->file = PgmRows::Open(path))) {
            picture->width = picture->file->width();
            picture->height = picture->file->height();
            return true;
        }
        return ReadNetpbm(path, picture, error);
    case Kind::Other:
        break;
    }
    return false;
}

bool ReadPattern(const std::string& name, ColourPicture* picture, std::string* error) {
    std::string path;
    const auto kind = Opened(name, &path, error);
    if (!kind) return false;
    switch (*kind) {
    case Kind::Bmp:
        return ReadBmpColours(path, picture, error);
    case Kind::Png:
        return ReadPngColours(path, picture, error);
    case Kind::Jpeg:
        return ReadJpegColours(path, picture, error);
    case Kind::Netpbm:
        return ReadNetpbmColours(path, picture, error);
    case Kind::Other:
        break;
    }
    return false;
}
