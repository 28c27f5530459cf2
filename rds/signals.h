#pragma once
// Ctrl-C, SIGTERM and SIGHUP end a run with status 1, the file being made removed first, so
// that a stopped run leaves an old OUT as it was and nothing beside it.
#include <mutex>
#include <string>

// Leaves the three signals to one thread of their own. Called before any other thread starts,
// since threads keep the signals their starter held off. False with the reason in *error when
// that thread cannot start.
bool StopOnSignals(std::string* error);

// While held, a signal waits: the file being made is created or put in place under it, and
// named with SetUnfinished (empty once it is in place or gone).
std::unique_lock<std::mutex> HoldSignals();
void SetUnfinished(const std::string& temporary);
