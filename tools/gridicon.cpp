// Draws a picture of resources/art, the program's icon, for the desktop: a PNG
// of SIZE x SIZE pixels or a scalable SVG. Every grid cell is a square; a
// pixel that several cells share gets their colours by the area each covers,
// as an SVG renderer would show it, so whole multiples of the grid stay crisp.
//
// usage: gridicon PICTURE.txt OUTPUT.png SIZE
//        gridicon PICTURE.txt OUTPUT.svg
#include "tools/picture_grid.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept: entry n is byte n run through eight shift steps, so the
    // loop below needs one lookup per byte.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // PNG's CRC starts at all ones and is inverted at the end; a reader that checks it rejects the
    // chunk if either is left out.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The length counts the data alone, while the CRC covers the type and the data, so those two are
// joined first. `type` must hold at least four characters.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBig32(out, Crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) blocks: an icon is small, and this
// needs no compression library.
Bytes Zlib(const Bytes& data) {
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // Tested at the end so that empty data still gets one block marked last. A block's length has
    // 16 bits: 100000 bytes go out as 65535 marked 0, then 34465 marked 1.
    do {
        const std::size_t size = std::min<std::size_t>(data.size() - at, 65535);
        const bool last = at + size == data.size();
        out.push_back(last ? 1 : 0);
        const auto len = static_cast<std::uint16_t>(size);
        for (std::uint16_t v : {len, static_cast<std::uint16_t>(~len)}) {
            out.push_back(v & 0xFF);
            out.push_back(v >> 8);
        }
        out.insert(out.end(), data.begin() + at, data.begin() + at + size);
        at += size;
    } while (at < data.size());
    // Adler-32 of the data itself, without the block headers: a sums the bytes, b sums the values
    // of a. The modulus keeps both within 16 bits, so they pack into one word.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, b << 16 | a);
    return out;
}

// RGBA rows of the picture drawn at size x size pixels.
Bytes Render(const Picture& p, int size) {
    const int width = static_cast<int>(p.rows[0].size());
    const int height = static_cast<int>(p.rows.size());
    // The longer side fills the image; a picture that is not square sits at the top left, with the
    // rest transparent.
    const double cell = static_cast<double>(std::max(width, height)) / size; // grid units per pixel
    Bytes rgba;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double red = 0, green = 0, blue = 0, alpha = 0;
            const double x0 = px * cell, x1 = x0 + cell, y0 = py * cell, y1 = y0 + cell;
            // The + 1 takes in the cell that y1 falls within. When y1 is a whole number this adds
            // a cell of no area, dropped below; the min keeps the index inside the grid.
            for (int gy = static_cast<int>(y0); gy < std::min(height, static_cast<int>(y1) + 1);
                 ++gy) {
                for (int gx = static_cast<int>(x0); gx < std::min(width, static_cast<int>(x1) + 1);
                     ++gx) {
                    // The share of the pixel this cell covers. With 24 cells on 32 pixels a pixel
                    // is 0.75 wide: pixel 1 spans 0.75 to 1.5, so across it takes 1/3 from cell 0
                    // and 2/3 from cell 1.
                    const double area =
                        std::max(0.0, std::min<double>(x1, gx + 1) - std::max<double>(x0, gx)) *
                        std::max(0.0, std::min<double>(y1, gy + 1) - std::max<double>(y0, gy)) /
                        (cell * cell);
                    const char letter = p.rows[gy][gx];
                    if (area <= 0 || letter == p.transparent) continue;
                    const Colour& c = p.colours[p.index.at(letter)];
                    red += area * c.red;
                    green += area * c.green;
                    blue += area * c.blue;
                    alpha += area;
                }
            }
            // The sums are weighted by coverage but PNG wants plain colours, so the weight is
            // divided out. A pixel half covered by red 200 sums to 100 at alpha 0.5 and is stored
            // as red 200, alpha 128; an empty one would divide by zero and gets 0.
            auto channel = [&](double premultiplied) {
                return static_cast<std::uint8_t>(alpha > 0 ? premultiplied / alpha + 0.5 : 0);
            };
            rgba.insert(rgba.end(), {channel(red), channel(green), channel(blue),
                                     static_cast<std::uint8_t>(alpha * 255 + 0.5)});
        }
    }
    return rgba;
}

Bytes Png(const Picture& p, int size) {
    const Bytes rgba = Render(p, size);
    Bytes rows;
    // PNG wants a filter byte ahead of each row, so a row takes size * 4 + 1 bytes here.
    for (int y = 0; y < size; ++y) {
        rows.push_back(0); // no filter
        const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y) * size * 4;
        rows.insert(rows.end(), row, row + size * 4);
    }
    Bytes header;
    PutBig32(header, static_cast<std::uint32_t>(size));
    PutBig32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Zlib(rows));
    PutChunk(out, "IEND", {});
    return out;
}

// One rectangle per run of a colour in a row.
std::string Svg(const Picture& p) {
    const int width = static_cast<int>(p.rows[0].size());
    const int height = static_cast<int>(p.rows.size());
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < height; ++y) {
        const std::string& row = p.rows[y];
        for (int x = 0; x < width;) {
            // The run is at least one cell long, since row[x] equals itself, so the outer loop
            // ends. Row "aab" gives a run of 2 from x 0, then 1 from x 2.
            int end = x;
            while (end < width && row[end] == row[x])
                ++end;
            if (row[x] != p.transparent) {
                const Colour& c = p.colours[p.index.at(row[x])];
                char fill[8];
                std::snprintf(fill, sizeof fill, "#%02x%02x%02x", c.red, c.green, c.blue);
                svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << fill << "\"/>\n";
            }
            x = end;
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string output = argc > 2 ? argv[2] : "";
    const bool png = EndsWith(output, ".png") && argc == 4;
    if (!png && !(EndsWith(output, ".svg") && argc == 3)) {
        std::fprintf(stderr, "usage: gridicon PICTURE.txt OUTPUT.png SIZE\n"
                             "       gridicon PICTURE.txt OUTPUT.svg\n");
        return 2;
    }
    // Done before the output is opened, so a broken picture file ends the tool without emptying an
    // existing output.
    const Picture p = Read(argv[1]);
    std::ofstream out(output, std::ios::binary);
    if (png) {
        // atoi gives 0 for text that is no number, which the range check turns away.
        const int size = std::atoi(argv[3]);
        if (size < 1 || size > 4096) Fail(argv[3], "a size from 1 to 4096 pixels");
        const Bytes bytes = Png(p, size);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    } else {
        out << Svg(p);
    }
    if (!out) Fail(output, "cannot be written");
    return 0;
}
