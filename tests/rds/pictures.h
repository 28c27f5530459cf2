/*
 * Builds depth pictures in memory, including noise that a seed makes repeatable, and encodes them
 * as raw PGM bytes for tests to write out.
 */
#pragma once
// Depth pictures for kavelo-rds to read.
#include "generator/random.h"
#include <string>
#include <vector>

struct Picture {
    short width, height;
    std::vector<BYTE> greys; // top-down
};

inline Picture Noise(short width, short height, DWORD seed) {
    Picture picture{width, height, std::vector<BYTE>(std::size_t(width) * height)};
    Random random(seed);
    for (BYTE& g : picture.greys)
        g = BYTE(random.Draw() >> 4);
    return picture;
}

inline std::string Pgm(const Picture& picture) {
    // The header promises width * height bytes, so greys must hold exactly that many.
    return "P5\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) +
           "\n255\n" + std::string(picture.greys.begin(), picture.greys.end());
}
