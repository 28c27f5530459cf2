// Checks a screenshot of the live stereogram against the synthesis of what the
// edit window showed in the same screenshot: the edit window's pixels as
// depth ((R + G + B) / 3, the canvas's rule), the canvas black outside them,
// and the generator at the live view's start.
//
// usage: check_live EDIT.ppm LIVE.ppm
//        EDIT: the edit window's client area from its top left corner
//        LIVE: the live window's client area, 640 x 480
#include "generator/grey_views.h"
#include "generator/stereogram.h"
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr short kWidth = 640, kHeight = 480;
constexpr DWORD kLiveRandomStart = 1; // as editor/live_stereogram.h

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// A binary PPM of 8-bit samples, as ImageMagick writes it without comments.
bool ReadPpm(const char* path, Picture* p) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> p->width >> p->height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255) return false;
    p->rgb.resize(static_cast<std::size_t>(p->width) * p->height * 3);
    in.read(reinterpret_cast<char*>(p->rgb.data()), static_cast<std::streamsize>(p->rgb.size()));
    return static_cast<std::size_t>(in.gcount()) == p->rgb.size();
}

// The reference: the program's settings at start-up, the live view's start.
std::vector<BYTE> Synthesise(const std::vector<BYTE>& depth) {
    std::vector<BYTE> dots(kWidth * kHeight, 128);
    Random random(kLiveRandomStart);
    const StereogramSettings settings{kWidth, kHeight, 100, 2, 1, kFarEyed};
    MakeStereogram(
        settings, random, GreyDepthReader(depth.data(), kWidth, kHeight),
        GreyDotWriter(dots.data(), kWidth, kHeight), [](short, short) {}, [] {});
    return dots;
}

} // namespace

int main(int argc, char** argv) {
    Picture edit, live;
    if (argc != 3 || !ReadPpm(argv[1], &edit) || !ReadPpm(argv[2], &live) || live.width != kWidth ||
        live.height != kHeight || edit.width > kWidth || edit.height > kHeight) {
        std::fprintf(stderr, "usage: check_live EDIT.ppm LIVE.ppm (LIVE 640 x 480)\n");
        return 2;
    }
    std::vector<BYTE> depth(kWidth * kHeight, 0);
    for (int y = 0; y < edit.height; ++y)
        for (int x = 0; x < edit.width; ++x) {
            const unsigned char* c = &edit.rgb[(static_cast<std::size_t>(y) * edit.width + x) * 3];
            depth[y * kWidth + x] = static_cast<BYTE>((c[0] + c[1] + c[2]) / 3);
        }
    const std::vector<BYTE> dots = Synthesise(depth);
    // A view that missed the shape being dragged would show these.
    if (dots == Synthesise(std::vector<BYTE>(depth.size(), 0))) {
        std::fprintf(stderr, "%s: the edit window shows no shape\n", argv[1]);
        return 1;
    }
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* c = &live.rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            const bool same = c[0] == dots[y * kWidth + x] && c[1] == c[0] && c[2] == c[0];
            if (!same && wrong++ == 0) firstX = x, firstY = y;
        }
    int raised = 0;
    for (BYTE d : depth)
        raised += d != 0;
    if (wrong) {
        std::fprintf(stderr, "%s: %d pixels differ from the reference, the first at %d,%d\n",
                     argv[2], wrong, firstX, firstY);
        return 1;
    }
    std::printf("%s: equal to the reference over %d raised depth pixels\n", argv[2], raised);
    return 0;
}
