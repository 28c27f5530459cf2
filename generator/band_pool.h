#pragma once
#include <functional>

// Runs band(0) .. band(bands - 1) at once, band 0 on the calling thread and the others on
// threads that are started once and then wait for the next picture: starting a thread costs
// tens of microseconds, a large part of a picture made on several cores. Returns when every band
// is done. Calls from several threads take their turns. Bands no thread could be started for are
// made on the calling thread; an exception thrown by a band is thrown here once all have ended.
void RunBands(int bands, const std::function<void(int band)>& band);
