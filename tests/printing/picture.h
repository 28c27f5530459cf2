#pragma once
// Packed DIBs for the printing tests: a 640 x 480 stereogram-like picture of
// black and white dots, and a row of greys whose columns tell themselves apart.
#include "platform/win16.h"
#include <QImage>

namespace test {

// Whether the dot at column x of row y (counted from the top) is white.
bool DotWhite(int x, int y);
// 640 x 480 at 1 bit, entry 0 black and 1 white, dots by DotWhite.
HGLOBAL DotPicture();
// `width` x 1 at 8 bits, column c grey c.
HGLOBAL GreyRow(int width);
// How many printer pixels of `page` (from its point `origin`) differ from the
// dot picture scaled by the factors, white around it, within `area`.
int WrongPixels(const QImage& page, QPoint origin, int xFactor, int yFactor, QSize area);

} // namespace test
