// The pictures of the clipboard run and its checks:
//   clipboard_pictures make DEPTH.bmp PASTE.png   a patterned 8-bit grey depth
//                                                 picture and a colour picture
//   clipboard_pictures same PART PICTURE X Y      every pixel of PART is the one
//                                                 of PICTURE at (X, Y) + its place
//   clipboard_pictures placed DEPTH PASTE X Y     the depth picture holds at (X, Y)
//                                                 the paste's heights: each pixel
//                                                 the grey of its colour
// Exit status 0 when the check holds, 1 with the first difference otherwise.
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

QImage Read(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

int Make(const char* depthPath, const char* pastePath) {
    QImage depth(640, 480, QImage::Format_Indexed8);
    depth.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        depth.setColor(i, qRgb(i, i, i));
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            depth.setPixel(x, y, static_cast<uint>((x * 7 + y * 3) % 256));
    QImage paste(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            paste.setPixel(x, y, qRgb(x * 6, 250 - y * 8, 40 + x + y));
    return depth.save(depthPath, "BMP") && paste.save(pastePath, "PNG") ? 0 : 1;
}

// Whether `expected(pixel of part)` is the picture's pixel at (x, y) + its place.
int Compare(const QImage& part, const QImage& picture, int x, int y,
            const std::function<QRgb(QRgb)>& expected) {
    for (int j = 0; j < part.height(); ++j)
        for (int i = 0; i < part.width(); ++i) {
            const QRgb want = expected(part.pixel(i, j)) & 0xFFFFFF;
            if (!picture.valid(x + i, y + j)) {
                std::fprintf(stderr, "(%d, %d) lies outside the picture\n", x + i, y + j);
                return 1;
            }
            const QRgb got = picture.pixel(x + i, y + j) & 0xFFFFFF;
            if (want != got) {
                std::fprintf(stderr, "at (%d, %d): %06X, expected %06X\n", x + i, y + j, got, want);
                return 1;
            }
        }
    return 0;
}

// The grey a pasted colour becomes: the mean of its three parts, the remainder dropped.
QRgb GreyOf(QRgb colour) {
    const int grey = (qRed(colour) + qGreen(colour) + qBlue(colour)) / 3;
    return qRgb(grey, grey, grey);
}

} // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "make" && argc == 4) return Make(argv[2], argv[3]);
    if ((what == "same" || what == "placed") && argc == 6) {
        const QImage part = Read(what == "same" ? argv[2] : argv[3]);
        const QImage picture = Read(what == "same" ? argv[3] : argv[2]);
        const int x = std::atoi(argv[4]), y = std::atoi(argv[5]);
        if (what == "same") return Compare(part, picture, x, y, [](QRgb c) { return c; });
        return Compare(part, picture, x, y, GreyOf);
    }
    std::fprintf(stderr,
                 "usage: %s make DEPTH PASTE | same PART PICTURE X Y | placed DEPTH PASTE X Y\n",
                 argv[0]);
    return 2;
}
