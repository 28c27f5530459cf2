#pragma once
// Asking before work that is not in a file is thrown away.
#include "platform/win16.h"

// TRUE when the depth picture may be thrown away: it has no unsaved change,
// or the user lets it go ("No") or saves it ("Yes" runs "Save"). FALSE on
// "Cancel" and when the save did not happen.
BOOL MayDiscardDepthPicture();
// The same for the depth picture, then for the stereogram ("Save Stereogram...").
BOOL MayDiscardWork();
