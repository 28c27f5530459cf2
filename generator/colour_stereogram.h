#pragma once
// Stereograms of coloured dots: random colours, or the colours of a pattern picture, linked
// across each row by the dot rule of the black-and-white ones, so that the same scene shows.
#include "generator/stereogram.h"
#include <vector>

// A picture as red, green and blue bytes a pixel, top-down rows.
struct ColourPicture {
    short width = 0, height = 0;
    std::vector<BYTE> rgb;
};

// Stores count red, green and blue triples as output row y.
using ColourRowWriter = std::function<void(short y, short count, const BYTE* rgb)>;

// The colour of a random dot drawn as value: its three groups of five bits, red the highest,
// each scaled to 0 .. 255.
void RandomDotColour(short value, BYTE* rgb);

// As MakeLargeStereogram, in colour: the random strip of each row is drawn from the generator,
// one value a dot (dot_density is not consulted), or with a pattern, tiled from its pixels
// with no value drawn: strip dot x of row y is pattern pixel (x mod its width, y mod its
// height). The focal squares are black.
void MakeColourStereogram(const StereogramSettings& settings, Random& random,
                          const ColourPicture* pattern, const DepthRowReader& read,
                          const ColourRowWriter& write, int threads);
