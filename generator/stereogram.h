#pragma once
#include "generator/random.h"
#include "platform/win16.h"
#include <functional>

struct StereogramSettings {
    short bmpx;           // width of the synthesised area, at most 640
    short bmpy;           // number of rows
    short offset;         // dot distance, at most 640
    short dot_density;    // rarer colour about 1 in abs(dot_density): black > 0, white < 0
    short show_focaldots; // nonzero: two focal squares at the top
};

// A canvas point outside the bitmap reads white, as the window system answers reads there.
constexpr BYTE kOutsideDepth = 255;

// The synthesis works a row at a time, so that the views over the canvas and the output keep
// their pixel loops tight and the calls between them stay per row.
// Fills depth[0 .. count) with the depth samples g of canvas row y.
using DepthRowReader = std::function<void(short y, short count, BYTE* depth)>;
// Stores dots[0 .. count) (kDotBlack or kDotWhite) as output row y.
using DotRowWriter = std::function<void(short y, short count, const BYTE* dots)>;
// Called with (y, bmpy) before row y.
using ProgressReport = std::function<void(short y, short rows)>;
// Called once when local memory is too short for the rows; the program then has to end.
using QuitRequest = std::function<void()>;

// Writes every row of the stereogram, focal squares included. Returns FALSE, having written
// nothing and drawn no random value, when the local heap cannot give the two rows; it has
// then called askToQuit.
BOOL MakeStereogram(const StereogramSettings& settings, Random& random, const DepthRowReader& read,
                    const DotRowWriter& write, const ProgressReport& progress,
                    const QuitRequest& askToQuit);
