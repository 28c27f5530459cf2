/*
 * Parses a text picture line by line into a Picture and checks it. Before the grid a line is
 * handled by its first word; after that, lines are taken as they stand. What a single line can
 * show is checked as it is read, with its number in the message, and what needs the whole file is
 * checked after the loop. The first error goes to Fail, which ends the process, so a caller gets a
 * Picture only when the checks have passed.
 */
#include "tools/picture_grid.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

void Fail(const std::string& where, const std::string& what) {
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
            // Blank lines and lines starting with '#' are rows too from here on, so a blank line
            // after a grid of pixels fails the width check.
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
            // Taken before the push, so the first letter gets entry 0: file order is colour-table
            // order.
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
    // 4 bits hold 16 colours, so a 17th is refused.
    if (p.colours.size() > (1u << p.bits)) Fail(path, "more colours than the bit count holds");
    if (p.transparent && p.kind == "bitmap") Fail(path, "a bitmap has no transparent pixels");
    if (p.transparent &&
        (p.colours.empty() || p.colours[0].red || p.colours[0].green || p.colours[0].blue))
        Fail(path, "with transparent pixels, colour entry 0 must be black");
    for (std::size_t y = 0; y < p.rows.size(); ++y) {
        if (p.rows[y].size() != p.rows[0].size())
            Fail(path, "grid row " + std::to_string(y + 1) + " differs in width");
        // The drawing code looks letters up with index.at, which throws on an unknown one; this
        // check rules that out.
        for (char c : p.rows[y])
            if (c != p.transparent && !p.index.count(c))
                Fail(path, std::string("grid letter '") + c + "' has no colour");
    }
    return p;
}
