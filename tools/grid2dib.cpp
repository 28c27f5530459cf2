// Turns the program's pictures, written as text grids of palette letters, into
// packed DIBs held in a C++ source file that registers them as resources.
//
// usage: grid2dib OUTPUT.cpp PICTURE.txt...
//
// A picture file holds, in this order (blank lines and lines starting with '#'
// are skipped before the grid):
//   bitmap NAME BITS                 a bitmap of 1, 4 or 8 bits per pixel
//   cursor NAME BITS HOTX HOTY       a cursor with its hot spot
//   icon NAME BITS
//   colour LETTER RED GREEN BLUE     one line per colour-table entry, in order
//   transparent LETTER               cursors and icons: a see-through pixel
//   grid                             then one line per pixel row, top row first
// Cursors and icons get the cursor image layout: biHeight twice the picture's
// height, the colour rows, then the 1-bit mask rows (1 where transparent, with
// colour entry 0, which must be black).
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Colour {
    int red, green, blue;
};

struct Picture {
    std::string kind, name, source;
    int bits = 0, hotX = 0, hotY = 0;
    std::vector<Colour> colours;
    std::map<char, int> index;
    char transparent = 0;
    std::vector<std::string> rows;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

Picture Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail(path, "cannot be read");
    Picture p;
    p.source = path;
    std::string line;
    int number = 0;
    bool inGrid = false;
    while (std::getline(in, line)) {
        ++number;
        std::string where = path + ":" + std::to_string(number);
        if (inGrid) {
            p.rows.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "bitmap" || word == "cursor" || word == "icon") {
            p.kind = word;
            words >> p.name >> p.bits;
            if (word == "cursor") words >> p.hotX >> p.hotY;
            if (!words || (p.bits != 1 && p.bits != 4 && p.bits != 8))
                Fail(where,
                     "expected: " + word + " NAME 1|4|8" + (word == "cursor" ? " HOTX HOTY" : ""));
        } else if (word == "colour") {
            char letter = 0;
            Colour c{};
            words >> letter >> c.red >> c.green >> c.blue;
            if (!words || c.red < 0 || c.red > 255 || c.green < 0 || c.green > 255 || c.blue < 0 ||
                c.blue > 255 || p.index.count(letter))
                Fail(where, "expected: colour LETTER RED GREEN BLUE, a new letter, 0 to 255");
            p.index[letter] = static_cast<int>(p.colours.size());
            p.colours.push_back(c);
        } else if (word == "transparent") {
            words >> p.transparent;
            if (!words || p.index.count(p.transparent))
                Fail(where, "expected: transparent LETTER, a letter of no colour");
        } else if (word == "grid") {
            inGrid = true;
        } else {
            Fail(where, "unknown line");
        }
    }
    if (p.kind.empty()) Fail(path, "no bitmap, cursor or icon line");
    if (p.rows.empty()) Fail(path, "no grid");
    if (p.colours.size() > (1u << p.bits)) Fail(path, "more colours than the bit count holds");
    if (p.transparent && p.kind == "bitmap") Fail(path, "a bitmap has no transparent pixels");
    if (p.transparent &&
        (p.colours.empty() || p.colours[0].red || p.colours[0].green || p.colours[0].blue))
        Fail(path, "with transparent pixels, colour entry 0 must be black");
    for (std::size_t y = 0; y < p.rows.size(); ++y) {
        if (p.rows[y].size() != p.rows[0].size())
            Fail(path, "grid row " + std::to_string(y + 1) + " differs in width");
        for (char c : p.rows[y])
            if (c != p.transparent && !p.index.count(c))
                Fail(path, std::string("grid letter '") + c + "' has no colour");
    }
    return p;
}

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
    int stride = ((width * bits + 31) / 32) * 4;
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
