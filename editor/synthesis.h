#pragma once
#include "generator/stereogram.h"
#include "platform/win16.h"

// Computes the stereogram of the depth canvas bmptmp into bmpout, reporting
// each row to the progress bar. FALSE when local memory is too short: the
// program has then been asked to quit with code 1 and bmpout is unchanged.
BOOL RunSynthesis(HDC dc);

// The same from any canvas bitmap into a 640 x 480 1-bit stereogram bitmap,
// through dc: what RunSynthesis does with the program's bitmaps and settings.
BOOL SynthesiseBitmaps(HDC dc, HBITMAP canvas, HBITMAP stereogram,
                       const StereogramSettings& settings, Random& random,
                       const ProgressReport& progress, const QuitRequest& askToQuit);
