#pragma once
// The depth picture kavelo-rds's benchmarks make stereograms of: blocks 8 pixels square at
// heights drawn at random, a scene that leaves the dots as little to repeat as a busy one does.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace bench {

// The scene width x height as an 8-bit binary PGM at path.
inline void WriteBlockScene(const std::filesystem::path& path, long width, long height) {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << width << " " << height << "\n255\n";
    std::vector<char> row(std::size_t(width), 0), heights(std::size_t(width / 8 + 1));
    std::uint32_t state = 1;
    for (long y = 0; y < height; ++y) {
        if (y % 8 == 0)
            for (char& h : heights)
                h = char((state = state * 1664525u + 1013904223u) >> 24);
        for (long x = 0; x < width; ++x)
            row[std::size_t(x)] = heights[std::size_t(x / 8)];
        out.write(row.data(), std::streamsize(width));
    }
}

} // namespace bench
