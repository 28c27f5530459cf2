/*
 * Turns a template's font and dialog units into pixels: the font is built first, its letters are
 * measured, and the resulting base units scale each rectangle.
 */
#include "platform/user/dialog_units.h"
#include "platform/user/user.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::user {

LOGFONT DialogFont(short pointSize, std::string_view face) {
    LOGFONT font{};
    HDC screen = GetDC(0);
    // Adding 36 rounds to the nearest pixel: 8 points at 96 dpi give -(768 + 36) / 72 = -11.
    // Negative means character height without internal leading.
    font.lfHeight = static_cast<short>(-(pointSize * GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72);
    ReleaseDC(0, screen);
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    if (face != "MS Sans Serif" && face != "Helv")
        std::memcpy(font.lfFaceName, face.data(),
                    std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    return font;
}

BaseUnits MeasureBaseUnits(const LOGFONT& font) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = CreateCompatibleDC(0);
    HFONT handle = CreateFontIndirect(&font);
    HGDIOBJ old = SelectObject(dc, handle);
    const DWORD extent = GetTextExtent(dc, kLetters, 52);
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);
    // Dividing by 26 gives twice the average width, which is then halved and rounded: 338 gives
    // 13, then 7.
    return {(LOWORD(extent) / 26 + 1) / 2, HIWORD(extent)};
}

RECT DialogUnitsToPixels(const BaseUnits& units, short x, short y, short cx, short cy) {
    // Rounded to the nearest pixel, halves away from zero.
    const auto scale = [](int v, int unit, int parts) {
        return static_cast<short>(std::lround(double(v) * unit / parts));
    };
    const auto across = [&](int v) { return scale(v, units.cx, 4); };
    const auto down = [&](int v) { return scale(v, units.cy, 8); };
    // Edges are scaled, not sizes, so controls that adjoin in the template still meet.
    return {across(x), down(y), across(x + cx), down(y + cy)};
}

} // namespace platform::user
