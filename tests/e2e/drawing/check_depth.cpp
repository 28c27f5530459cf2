// Checks the files the drawing run saved: the depth picture holds the given
// greys at the given points and no grey outside the allowed ones, and the
// stereogram is a 640 x 480 black-and-white picture.
//
// usage: check_depth DEPTH.bmp STEREO.bmp ALLOWED X,Y=GREY|X0,Y0-X1,Y1~GREY...
//        ALLOWED: the greys the depth picture may hold, comma-separated
#include "platform/win16.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr int kWidth = 640, kHeight = 480;

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Picture {
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    std::string bytes;
};

bool Read(const char* path, WORD bits, std::size_t size, Picture* p) {
    p->bytes = ReadFile(path);
    if (p->bytes.size() != size) {
        std::fprintf(stderr, "%s: %zu bytes, not %zu\n", path, p->bytes.size(), size);
        return false;
    }
    std::memcpy(&p->file, p->bytes.data(), sizeof p->file);
    std::memcpy(&p->info, p->bytes.data() + 14, sizeof p->info);
    if (p->file.bfType != 0x4D42 || p->info.biWidth != kWidth || p->info.biHeight != kHeight ||
        p->info.biBitCount != bits) {
        std::fprintf(stderr, "%s: not a 640 x 480 picture of %d bits\n", path, bits);
        return false;
    }
    return true;
}

// The grey of a depth picture's point: its table entry, which must be a grey.
int GreyAt(const Picture& depth, int x, int y) {
    const BYTE index = static_cast<BYTE>(
        depth.bytes[depth.file.bfOffBits + static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x]);
    RGBQUAD entry;
    std::memcpy(&entry, depth.bytes.data() + 54 + 4 * index, sizeof entry);
    if (entry.rgbRed != entry.rgbGreen || entry.rgbGreen != entry.rgbBlue) return -1;
    return entry.rgbRed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: check_depth DEPTH.bmp STEREO.bmp ALLOWED X,Y=GREY...\n");
        return 2;
    }
    Picture depth, stereo;
    bool ok = Read(argv[1], 8, 14 + 40 + 1024 + kWidth * kHeight, &depth);
    ok = Read(argv[2], 1, 14 + 40 + 8 + kWidth / 8 * kHeight, &stereo) && ok;
    if (!ok) return 1;
    std::set<int> allowed;
    std::istringstream list(argv[3]);
    for (std::string grey; std::getline(list, grey, ',');)
        allowed.insert(std::stoi(grey));
    std::set<int> strays;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!allowed.count(GreyAt(depth, x, y))) strays.insert(GreyAt(depth, x, y));
    for (int grey : strays) {
        std::fprintf(stderr, "%s: grey %d where none was drawn\n", argv[1], grey);
        ok = false;
    }
    for (int i = 4; i < argc; ++i) {
        int x, y, grey, x1, y1;
        // X0,Y0-X1,Y1~GREY: the grey lies somewhere in the box, as a text's ink does.
        if (std::sscanf(argv[i], "%d,%d-%d,%d~%d", &x, &y, &x1, &y1, &grey) == 5) {
            int found = 0;
            for (int v = y; v <= y1; ++v)
                for (int u = x; u <= x1; ++u)
                    found += GreyAt(depth, u, v) == grey;
            if (!found) {
                std::fprintf(stderr, "%s: no grey %d in %s\n", argv[1], grey, argv[i]);
                ok = false;
            }
            continue;
        }
        if (std::sscanf(argv[i], "%d,%d=%d", &x, &y, &grey) != 3) return 2;
        if (GreyAt(depth, x, y) != grey) {
            std::fprintf(stderr, "%s: grey %d at %d,%d, not %d\n", argv[1], GreyAt(depth, x, y), x,
                         y, grey);
            ok = false;
        }
    }
    int white = 0;
    for (std::size_t i = stereo.file.bfOffBits; i < stereo.bytes.size(); ++i)
        white += __builtin_popcount(static_cast<BYTE>(stereo.bytes[i]));
    if (white < kWidth * kHeight / 4 || white > kWidth * kHeight * 3 / 4) {
        std::fprintf(stderr, "%s: %d white dots of %d\n", argv[2], white, kWidth * kHeight);
        ok = false;
    }
    std::printf("%s\n", ok ? "the shapes' greys are where they were drawn" : "mismatch");
    return ok ? 0 : 1;
}
