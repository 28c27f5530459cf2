#pragma once
// The program's pictures as text grids of palette letters (resources/art).
//
// A picture file holds, in this order (blank lines and lines starting with '#'
// are skipped before the grid):
//   bitmap NAME BITS                 a bitmap of 1, 4 or 8 bits per pixel
//   cursor NAME BITS HOTX HOTY       a cursor with its hot spot
//   icon NAME BITS
//   colour LETTER RED GREEN BLUE     one line per colour-table entry, in order
//   transparent LETTER               cursors and icons: a see-through pixel
//   grid                             then one line per pixel row, top row first
#include <map>
#include <string>
#include <vector>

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

// Reports `what` about `where` and ends the tool with status 1.
[[noreturn]] void Fail(const std::string& where, const std::string& what);
// Reads and checks a picture file; a file that breaks the format ends the tool.
Picture Read(const std::string& path);
