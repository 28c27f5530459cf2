// Turns the program's pictures, written as text grids of palette letters, into
// packed DIBs held in a C++ source file that registers them as resources.
//
// usage: grid2dib OUTPUT.cpp PICTURE.txt...
//
// The picture files are described in tools/picture_grid.h.
// Cursors and icons get the cursor image layout: biHeight twice the picture's
// height, the colour rows, then the 1-bit mask rows (1 where transparent, with
// colour entry 0, which must be black).
#include "platform/types.h"
#include "tools/picture_grid.h"
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Rows bottom-up, each padded to 4 bytes; value(x, y) gives a pixel's bits.
template <typename Value>
void PutRows(std::vector<std::uint8_t>& out, int width, int height, int bits, Value value) {
    const int stride = int(DibRowBytes(std::size_t(width), std::size_t(bits)));
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            int bit = x * bits;
            int shift = 8 - bits - bit % 8;
            row[bit / 8] |= static_cast<std::uint8_t>(value(x, y) << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

std::vector<std::uint8_t> PackedDIB(const Picture& p) {
    int width = static_cast<int>(p.rows[0].size());
    int height = static_cast<int>(p.rows.size());
    bool masked = p.kind != "bitmap";
    std::vector<std::uint8_t> out;
    Put32(out, 40);
    Put32(out, width);
    Put32(out, masked ? 2 * height : height);
    Put16(out, 1);
    Put16(out, p.bits);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0); // no compression, sizes and counts left to their defaults
    for (unsigned i = 0; i < (1u << p.bits); ++i) {
        Colour c = i < p.colours.size() ? p.colours[i] : Colour{0, 0, 0};
        out.push_back(c.blue);
        out.push_back(c.green);
        out.push_back(c.red);
        out.push_back(0);
    }
    PutRows(out, width, height, p.bits, [&](int x, int y) {
        char c = p.rows[y][x];
        return c == p.transparent ? 0 : p.index.at(c);
    });
    if (masked)
        PutRows(out, width, height, 1,
                [&](int x, int y) { return p.rows[y][x] == p.transparent ? 1 : 0; });
    return out;
}

std::string Identifier(const Picture& p) {
    std::string id = "k" + p.kind + "_";
    for (char c : p.name)
        id += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return id;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: grid2dib OUTPUT.cpp PICTURE.txt...\n");
        return 2;
    }
    std::ostringstream code;
    code << "// Made by tools/grid2dib from resources/art; edit the pictures, not this file.\n"
            "#include \"platform/kernel/resource.h\"\n"
            "#include \"resources/pictures.h\"\n\n"
            "namespace {\n";
    std::ostringstream registry;
    for (int i = 2; i < argc; ++i) {
        Picture p = Read(argv[i]);
        std::vector<std::uint8_t> dib = PackedDIB(p);
        code << "\n// " << p.kind << " \"" << p.name << "\"\nconst unsigned char " << Identifier(p)
             << "[] = {";
        for (std::size_t b = 0; b < dib.size(); ++b)
            code << (b % 16 ? " " : "\n    ") << static_cast<int>(dib[b]) << ",";
        code << "\n};\n";
        const char* type = p.kind == "bitmap" ? "Bitmap" : p.kind == "cursor" ? "Cursor" : "Icon";
        registry << "    platform::AddResource(ResourceType::" << type << ", \"" << p.name
                 << "\", {" << Identifier(p) << ", sizeof " << Identifier(p) << ", " << p.hotX
                 << ", " << p.hotY << "});\n";
    }
    code << "\n} // namespace\n\nvoid RegisterPictures() {\n" << registry.str() << "}\n";
    std::ofstream out(argv[1]);
    out << code.str();
    if (!out) Fail(argv[1], "cannot be written");
    return 0;
}
