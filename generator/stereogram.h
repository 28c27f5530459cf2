#pragma once
#include "generator/random.h"
#include "generator/row_form.h"
#include "platform/types.h"
#include <functional>

// The viewing modes, as the Options dialog's radio buttons number them.
constexpr short kCrossEyed = 103, kFarEyed = 104;

struct StereogramSettings {
    short bmpx;              // width of the synthesised area
    short bmpy;              // number of rows
    short offset;            // dot distance
    short dot_density;       // rarer colour about 1 in abs(dot_density): black > 0, white < 0
    short show_focaldots;    // nonzero: two focal squares at the top
    short FarorX = kFarEyed; // kCrossEyed turns every shift s into 32 - s
};

// A point outside the depth picture is the background plane, as the edit window shows it.
constexpr BYTE kOutsideDepth = 0;

// The synthesis works a row at a time, so that the views over the canvas and the output keep
// their pixel loops tight and the calls between them stay per row.
// The count depth samples of canvas row y: where they lie in the picture as they are, there,
// else filled into room (count bytes) as greys. Rows handed over in place are never copied, so
// a picture is read once, by the row being made.
using DepthRowReader = std::function<DepthRow(short y, short count, BYTE* room)>;
// Stores dots[0 .. count) (kDotBlack or kDotWhite) as output row y.
using DotRowWriter = std::function<void(short y, short count, const BYTE* dots)>;
// Called with (y, bmpy) before row y.
using ProgressReport = std::function<void(short y, short rows)>;
// Called once when local memory is too short for the rows; the program then has to end.
using QuitRequest = std::function<void()>;

// The program's synthesis, at most 640 wide, in the two rows of the local heap: writes every
// row of the stereogram, focal squares included. Returns FALSE, having written nothing and
// drawn no random value, when the local heap cannot give the two rows; it has then called
// askToQuit.
BOOL MakeStereogram(const StereogramSettings& settings, Random& random, const DepthRowReader& read,
                    const DotRowWriter& write, const ProgressReport& progress,
                    const QuitRequest& askToQuit);

// The same stereogram at any size, a row of depth and a row of dots per thread in memory. At a
// dot distance beyond the largest shift no row reads the row above, and the rows are made on
// `threads` threads in runs of RowsPerRun rows (generator/row_runs.h), each thread
// taking the next run down and making its rows top to bottom, the generator started at the
// run's row; read and write are then called from several threads at once, each for rows of its
// own. A write may wait for rows above its own to be written; it never waits on one below.
// Made in the row form fastest at the picture's width, unless one is given.
void MakeLargeStereogram(const StereogramSettings& settings, Random& random,
                         const DepthRowReader& read, const DotRowWriter& write, int threads);
void MakeLargeStereogram(const StereogramSettings& settings, Random& random,
                         const DepthRowReader& read, const DotRowWriter& write, int threads,
                         const RowForm& rowForm);
