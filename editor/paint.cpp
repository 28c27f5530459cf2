#include "editor/paint.h"

#include "common/globals.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// Conversions from floating point truncate toward zero.
short Truncated(double value) {
    return static_cast<short>(value);
}

} // namespace

OBJINFO initdraw(RECT r) {
    const double width = static_cast<double>(r.right) - r.left;
    const double height = static_cast<double>(r.bottom) - r.top;
    const double hw = width / 2.0, hh = height / 2.0;
    OBJINFO o{};
    o.radius = Truncated(std::sqrt(hh * hh + hw * hw));
    o.centerx = Truncated(hw + r.left);
    o.centery = Truncated(hh + r.top);
    o.colorstep = static_cast<short>(((ary + 1) - (ary1 + 1)) / step);
    o.radiusstep = static_cast<short>(std::max(o.radius / step, 1));
    // A rectangle without width has no diagonal to divide by; the commit
    // draws nothing for it.
    o.theta =
        width != 0 ? static_cast<float>(std::atan(height / width)) : static_cast<float>(kPi / 2);
    return o;
}

RECT findradius(OBJINFO o, short rad) {
    const short a = Truncated(std::cos(double{o.theta}) * rad);
    const short b = Truncated(std::sin(double{o.theta}) * rad);
    return RECT{static_cast<short>(o.centerx - a), static_cast<short>(o.centery - b),
                static_cast<short>(o.centerx + a), static_cast<short>(o.centery + b)};
}

double find_real_angle(float a, float b) {
    if (b > 90) return a < 0 ? -180 - a : b;
    return a;
}

void CreatePoints(POINT* points, short level, short turn) {
    // The outermost level, neither scaled nor turned, is the polygon itself:
    // through the angles and 32-bit floats, truncation moves about three
    // vertices in ten a pixel inward, and the fixed sides in white and the
    // hatched preview would show past it in the canvas.
    const bool itself = level == step && turn == 0;
    for (short k = 0; k < pnum; ++k) {
        if (itself) {
            points[k] = last[k];
            continue;
        }
        const short dx = static_cast<short>(last[k].x - oldx);
        const short dy = static_cast<short>(last[k].y - oldy);
        if (dx == 0 && dy == 0) {
            points[k] = POINT{oldx, oldy};
            continue;
        }
        const float d = static_cast<float>(std::sqrt(double(dx) * dx + double(dy) * dy));
        const float a =
            static_cast<float>(std::asin(std::clamp(double(dy / d), -1.0, 1.0)) * 180.0 / kPi);
        const float b =
            static_cast<float>(std::acos(std::clamp(double(dx / d), -1.0, 1.0)) * 180.0 / kPi);
        const double phi = find_real_angle(a, b);
        const float t = static_cast<float>((phi + turn) * kPi / 180.0);
        points[k].x = Truncated(std::cos(double{t}) * d * level / step + oldx);
        points[k].y = Truncated(std::sin(double{t}) * d * level / step + oldy);
    }
}

WORD LevelGrey(int c) {
    return static_cast<WORD>(std::clamp(c, 0, 255));
}
