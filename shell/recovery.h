#pragma once
// Work that was not saved when the program was ended from outside (a
// signal, a lost display): kept in the user's state folder and offered at
// the next start.
#include "platform/win16.h"
#include <string>

// The folder of the recovered pictures: $XDG_STATE_HOME/kavelo, or
// ~/.local/state/kavelo when that is not set to an absolute path; empty
// without either.
std::string RecoveryFolder();
// Writes the depth picture and the stereogram, each only when it has
// unsaved changes.
void SaveRecoveredWork();
// When pictures were kept, asks whether to open them; "Yes" makes them the
// depth canvas and the stereogram, still unsaved. They are removed in either
// case.
void OfferRecoveredWork();
