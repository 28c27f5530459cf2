#pragma once
// The program's bitmaps, cursor and icon, made at build time from the text
// grids in resources/art by tools/grid2dib.

// Adds every picture to the layer's resource registry.
void RegisterPictures();

// Adds the intro picture, bitmap 1101, painted at build time by tools/intro_picture.
void RegisterIntroPicture();
