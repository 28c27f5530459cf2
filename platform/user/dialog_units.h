#pragma once
// Dialog units: a template's places and sizes are in quarters of its font's
// average character width and eighths of its height, so a box keeps its
// proportions whatever face the desktop gives the font.
#include "platform/gdi/gdi.h"
#include <string_view>

namespace platform::user {

struct BaseUnits {
    int cx = 0, cy = 0; // pixels per 4 horizontal and per 8 vertical dialog units
};

// The font a template names, at its point size on the screen. The faces of
// the old dialog fonts, "MS Sans Serif" and "Helv", become the desktop's sans face.
LOGFONT DialogFont(short pointSize, std::string_view face);

// Measured in that font: the average width of the 52 letters, rounded, and the
// line height.
BaseUnits MeasureBaseUnits(const LOGFONT& font);

// A template rectangle in pixels.
RECT DialogUnitsToPixels(const BaseUnits& units, short x, short y, short cx, short cy);

} // namespace platform::user
