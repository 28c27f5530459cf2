// The files the end-to-end run needs and checks: it writes the depth pictures
// that the run opens, and compares the stereograms that the program saved
// with a model of the synthesis written here from its rules, the generator
// freshly started: the first over an all-black canvas, the second over the
// depth picture.
//
// usage: expect_stereogram depth DEPTH.bmp BLACK.bmp
//        expect_stereogram check FIRST.bmp SECOND.bmp
#include "platform/win16.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr short kWidth = 640, kHeight = 480;
constexpr std::size_t kRowBytes = kWidth / 8;

// A raised disc and a lower box on the black background, top-down.
std::vector<BYTE> DepthPicture() {
    std::vector<BYTE> grey(kWidth * kHeight, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int dx = x - 320, dy = y - 240;
            if (dx * dx + dy * dy < 120 * 120)
                grey[y * kWidth + x] = 200;
            else if (x >= 60 && x < 200 && y >= 300 && y < 420)
                grey[y * kWidth + x] = 96;
        }
    }
    return grey;
}

template <typename T> void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void WriteDepthPicture(const char* path, const std::vector<BYTE>& grey) {
    BITMAPINFOHEADER header{40, kWidth, kHeight, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    const DWORD offBits = 14 + 40 + 4 * 256;
    std::string file;
    Put(file, BITMAPFILEHEADER{0x4D42, offBits + kWidth * kHeight, 0, 0, offBits});
    Put(file, header);
    for (int i = 0; i < 256; ++i)
        Put(file, RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0});
    for (int y = kHeight - 1; y >= 0; --y)
        file.append(reinterpret_cast<const char*>(grey.data() + y * kWidth), kWidth);
    std::ofstream(path, std::ios::binary) << file;
}

// The synthesis one dot at a time, as its rules state it, at the program's
// defaults: dot distance 100, density 2, focal dots.
class Model {
  public:
    // The 1-bit rows, bottom-up, of the stereogram of a top-down grey canvas.
    std::vector<BYTE> Stereogram(const std::vector<BYTE>& grey) {
        constexpr int offset = 100, density = 2;
        std::vector<BYTE> dot(1280, 0);
        std::vector<BYTE> rows(kRowBytes * kHeight, 0);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth + offset; ++x) {
                if (x < offset) {
                    const long t = long(Draw()) * density / 32768;
                    dot[x] = t == 0 ? 0 : 255;
                } else {
                    const int g = grey[y * kWidth + x - offset];
                    dot[x] = dot[x - offset + 32 * g / 255];
                }
            }
            for (int x = 0; x < kWidth; ++x) {
                const bool inSquare = y < 10 && ((x >= 267 && x <= 272) || (x >= 367 && x <= 372));
                if (dot[x] == 255 && !inSquare)
                    rows[(kHeight - 1 - y) * kRowBytes + x / 8] |= BYTE(0x80 >> (x % 8));
            }
        }
        return rows;
    }

  private:
    int Draw() {
        state_ = state_ * 0x015A4E35u + 1u;
        return int((state_ >> 16) & 0x7FFF);
    }
    std::uint32_t state_ = 1;
};

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The saved file must be the 1-bit stereogram file: 38462 bytes, black and
// white colour table, the expected rows.
bool Matches(const char* path, const std::vector<BYTE>& rows) {
    const std::string file = ReadFile(path);
    if (file.size() != 38462) {
        std::fprintf(stderr, "%s: %zu bytes, not 38462\n", path, file.size());
        return false;
    }
    BITMAPFILEHEADER head;
    BITMAPINFOHEADER info;
    RGBQUAD table[2];
    std::memcpy(&head, file.data(), sizeof head);
    std::memcpy(&info, file.data() + 14, sizeof info);
    std::memcpy(table, file.data() + 54, sizeof table);
    const RGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0};
    if (head.bfType != 0x4D42 || head.bfOffBits != 62 || info.biWidth != kWidth ||
        info.biHeight != kHeight || info.biBitCount != 1 ||
        std::memcmp(&table[0], &black, 4) != 0 || std::memcmp(&table[1], &white, 4) != 0) {
        std::fprintf(stderr, "%s: not a 640 x 480 black-and-white picture\n", path);
        return false;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<BYTE>(file[62 + i]) != rows[i]) {
            std::fprintf(stderr, "%s: row %zu (from the bottom) differs at byte %zu\n", path,
                         i / kRowBytes, i % kRowBytes);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "depth") == 0) {
        WriteDepthPicture(argv[2], DepthPicture());
        WriteDepthPicture(argv[3], std::vector<BYTE>(kWidth * kHeight, 0));
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "check") == 0) {
        Model model;
        const std::vector<BYTE> first = model.Stereogram(std::vector<BYTE>(kWidth * kHeight, 0));
        const std::vector<BYTE> second = model.Stereogram(DepthPicture());
        const bool ok = Matches(argv[2], first) & Matches(argv[3], second);
        std::printf("%s\n",
                    ok ? "both stereograms as the synthesis's rules give them" : "mismatch");
        return ok ? 0 : 1;
    }
    std::fprintf(
        stderr,
        "usage: expect_stereogram depth DEPTH.bmp BLACK.bmp | check FIRST.bmp SECOND.bmp\n");
    return 2;
}
