#pragma once
// The program's resources: the menu, the dialog templates, the bitmaps, the cursor and the icon.

// Adds them to the layer's resource registry; the program does this once,
// before WINMAIN looks any of them up.
void RegisterResources();
