#pragma once
// The program's resources: the menu, the dialog templates, the bitmaps, the cursor, the icon
// and the help pages.

// Adds them to the layer's resource registry; the program does this once,
// before WINMAIN looks any of them up.
void RegisterResources();
