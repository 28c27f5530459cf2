#pragma once
#include "platform/win16.h"

// Computes the stereogram of the depth canvas bmptmp into bmpout, reporting
// each row to the progress bar. FALSE when local memory is too short: the
// program has then been asked to quit with code 1 and bmpout is unchanged.
BOOL RunSynthesis(HDC dc);
