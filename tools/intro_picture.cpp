// Paints the intro picture, bitmap resource 1101: 400 x 200 pixels of 8 bits
// per pixel, on black inside a blue edge a logo (a small random-dot
// stereogram of a raised square, with its two focal dots), the title with the
// version, and a few lines about what the program does. Writes it as a packed DIB held in a C++
// source file that registers it.
//
// usage: intro_picture OUTPUT.cpp
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 400, kHeight = 200;

// A 6 x 6 x 6 colour cube and 40 greys: enough for antialiased white text and
// the logo's few colours.
QList<QRgb> Palette() {
    QList<QRgb> colours;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; i < 40; ++i)
        colours.append(qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39));
    return colours;
}

// Random dots whose pattern repeats every `period` pixels, shortened by 6
// over the raised square, so that a viewer who looks through it sees the square.
void PaintLogoDots(QImage& image, QRect area) {
    std::uint32_t state = 0x2545F491;
    const auto next = [&state] {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        return state;
    };
    const int period = 24;
    const QRect raised(area.left() + 34, area.top() + 30, 56, 50);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::vector<bool> row(area.width());
        for (int i = 0; i < area.width(); ++i) {
            const int x = area.left() + i;
            const int shift = raised.contains(x, y) ? period - 6 : period;
            row[i] = i < shift ? (next() % 2 != 0) : row[i - shift];
            image.setPixel(x, y, row[i] ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
}

QImage Paint() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QRect logo(22, 44, 120, 110);
    PaintLogoDots(image, logo);

    QPainter p(&image);
    // A thin edge in the logo's blue, so the box stands out on a black canvas.
    const QColor edge(0, 153, 255);
    p.fillRect(0, 0, kWidth, 2, edge);
    p.fillRect(0, kHeight - 2, kWidth, 2, edge);
    p.fillRect(0, 0, 2, kHeight, edge);
    p.fillRect(kWidth - 2, 0, 2, kHeight, edge);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 153, 255), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(logo.adjusted(-5, -5, 5, 5), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const int midX = logo.center().x();
    p.drawEllipse(QPointF(midX - 12, 26), 4.5, 4.5);
    p.drawEllipse(QPointF(midX + 12, 26), 4.5, 4.5);

    QFont title("DejaVu Sans", 1, QFont::Bold);
    title.setPixelSize(46);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(160, 30, 230, 56), Qt::AlignLeft | Qt::AlignVCenter, "Kavelo");

    QFont small("DejaVu Sans");
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(102, 204, 255));
    p.drawText(QRect(163, 84, 230, 16), Qt::AlignLeft, "version 9c");
    p.setPen(QColor(204, 204, 204));
    const char* lines[] = {
        "Draw a depth picture: the brighter,", "the nearer. Kavelo turns it into a",
        "random-dot stereogram: look through", "it and the scene stands out in 3D."};
    for (int i = 0; i < 4; ++i)
        p.drawText(QRect(163, 112 + i * 17, 232, 17), Qt::AlignLeft, lines[i]);
    p.end();
    return image.convertToFormat(QImage::Format_Indexed8, Palette(), Qt::ThresholdDither);
}

// The packed DIB: info header, 256 colours, rows bottom-up padded to 4 bytes.
std::vector<unsigned char> PackedDib(const QImage& image) {
    std::vector<unsigned char> out;
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    const int rowBytes = (kWidth + 3) / 4 * 4;
    put(40, 4), put(kWidth, 4), put(kHeight, 4), put(1, 2), put(8, 2), put(0, 4);
    put(rowBytes * kHeight, 4), put(0, 4), put(0, 4), put(256, 4), put(0, 4);
    const QList<QRgb> colours = image.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : 0;
        put(qBlue(c), 1), put(qGreen(c), 1), put(qRed(c), 1), put(0, 1);
    }
    for (int y = kHeight - 1; y >= 0; --y) {
        const uchar* row = image.constScanLine(y);
        out.insert(out.end(), row, row + kWidth);
        out.insert(out.end(), rowBytes - kWidth, 0);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: intro_picture OUTPUT.cpp\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::vector<unsigned char> dib = PackedDib(Paint());
    std::ofstream code(argv[1]);
    code << "// Made at build time by tools/intro_picture; do not edit.\n"
            "#include \"platform/kernel/resource.h\"\n\nnamespace {\nconst unsigned char kIntro[] "
            "= {";
    for (std::size_t i = 0; i < dib.size(); ++i)
        code << (i % 24 ? "" : "\n    ") << int(dib[i]) << ',';
    code << "\n};\n} // namespace\n\nvoid RegisterIntroPicture() {\n"
            "    platform::AddResource(ResourceType::Bitmap, MAKEINTRESOURCE(1101), {kIntro, "
            "sizeof kIntro});\n}\n";
    return code ? 0 : 1;
}
