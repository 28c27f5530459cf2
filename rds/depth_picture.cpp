#include "rds/depth_picture.h"
#include "generator/grey_views.h"
#include "generator/row_form.h"
#include "images/bitmap.h"
#include "images/dibutil.h"
#include "images/file.h"
#include "rds/announced_size.h"
#include "rds/jpeg_picture.h"
#include "rds/netpbm_picture.h"
#include "rds/png_files.h"
#include "rds/standard_streams.h"
#include <algorithm>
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

// As the program opens a picture: its colours through the grey palette into a bitmap, whose
// greys are then read as the synthesis reads the canvas, at 32 bits a pixel; or in colour
// (kept 3) through its own palette, the bitmap's colours as they are.
bool ReadBmp(const std::string& path, int kept, short* width, short* height,
             std::vector<BYTE>* pixels, std::string* error) {
    OFSTRUCT of;
    const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
    if (file == HFILE_ERROR) {
        *error = "cannot be opened";
        return false;
    }
    const HANDLE dib = ReadDIBFile(file);
    _lclose(file);
    if (!dib) {
        *error = kNotAPicture;
        return false;
    }
    const HPALETTE palette = kept == 3 ? CreateDIBPalette(dib) : DIBPaletteToGrey(dib);
    const HBITMAP bitmap = DIBToBitmap(dib, palette);
    if (palette) DeleteObject(palette);
    DestroyDIB(dib);
    if (!bitmap) {
        *error = kNotAPicture;
        return false;
    }
    BITMAP size{};
    GetObject(bitmap, sizeof size, &size);
    *width = size.bmWidth;
    *height = size.bmHeight;
    pixels->assign(std::size_t(size.bmWidth) * size.bmHeight * std::size_t(kept), 0);

    const HDC dc = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{
        sizeof(BITMAPINFOHEADER), size.bmWidth, size.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // A band of rows at a time, bottom-up as the bitmap gives them.
    constexpr int kBand = 64;
    std::vector<BYTE> rows(std::size_t(4) * size.bmWidth * kBand);
    bool read = true;
    for (int bottom = 0; bottom < size.bmHeight && read; bottom += kBand) {
        const int count = std::min(kBand, size.bmHeight - bottom);
        read = GetDIBits(dc, bitmap, UINT(bottom), UINT(count), rows.data(), &info,
                         DIB_RGB_COLORS) == count;
        for (int k = 0; k < count && read; ++k) {
            const int y = size.bmHeight - 1 - (bottom + k);
            const BYTE* row = rows.data() + std::size_t(4) * size.bmWidth * k;
            BYTE* into = pixels->data() + std::size_t(y) * size.bmWidth * std::size_t(kept);
            if (kept == 1) {
                FastestRowForm().readGreys32(row, into, size.bmWidth);
                continue;
            }
            for (int x = 0; x < size.bmWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    into[3 * x + c] = row[4 * x + 2 - c];
        }
    }
    DeleteDC(dc);
    DeleteObject(bitmap);
    if (!read) *error = kNotAPicture;
    return read;
}

} // namespace

DepthRowReader DepthPicture::Rows() const {
    if (file)
        return [rows = file.get()](short y, short count, BYTE* room) {
            return (*rows)(y, count, room);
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
        return ReadBmp(path, 1, &picture->width, &picture->height, &picture->greys, error);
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
        return ReadBmp(path, 3, &picture->width, &picture->height, &picture->rgb, error);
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
