#pragma once
// The geometry of the height levels: ovals and boxes as concentric copies of
// their rectangle, polygons as copies scaled and turned about a centre.
#include "platform/win16.h"

// One oval or box.
struct OBJINFO {
    short radius;  // half the diagonal of its rectangle
    short centerx; // the rectangle's centre
    short centery;
    short colorstep;  // the grey decrement per level
    short radiusstep; // the radius decrement per level, at least 1
    float theta;      // the diagonal's angle, radians
};

// The levels' geometry of the rectangle `r`, with the grey step of the two
// gauge levels ary and ary1 over `step` levels. A radius under `step` takes a
// radius step of 1, one level per pixel of radius, so the level loop ends.
OBJINFO initdraw(RECT r);
// The rectangle of the level of radius `rad`: the proportions of the shape's
// rectangle about its centre.
RECT findradius(OBJINFO o, short rad);
// The direction of (dx, dy), -180 to 180 degrees, from a = asin(dy / d) and
// b = acos(dx / d) in degrees.
double find_real_angle(float a, float b);
// Fills points[0] to points[pnum - 1] with the vertices last[k] of one
// polygon level: scaled by level / step and turned by `turn` degrees about
// (oldx, oldy). A vertex at the centre stays there; the unscaled, unturned
// level is the polygon's own vertices.
void CreatePoints(POINT* points, short level, short turn);

// The palette index of level colour c: greys past either end are clamped.
WORD LevelGrey(int c);
