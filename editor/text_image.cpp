/*
 * Measures the text tool's string and draws it into the floating image. Both steps select the same
 * font into paint.image, so the measured size fits the drawn text; bmptxt must exist, in that
 * size, before RenderText runs.
 */
#include "editor/text_image.h"

#include "common/globals.h"
#include "editor/paint.h"
#include <algorithm>
#include <cstring>

namespace {

// The font of `lf`, made for one use.
Selection TextFont(HDC dc) {
    // The selection owns the font and deletes it once the old one is back in the context.
    return Selection(dc, CreateFontIndirect(&lf), true);
}

int Length() {
    return static_cast<int>(strnlen(TextString, sizeof TextString - 1));
}

} // namespace

void MeasureText(const EditPaint& paint, short* width, short* height) {
    const Selection font = TextFont(paint.image);
    const DWORD extent = GetTextExtent(paint.image, TextString, Length());
    *width = static_cast<short>(std::max<int>(LOWORD(extent), 1));
    *height = static_cast<short>(HIWORD(extent));
}

void RenderText(const EditPaint& paint, short left, short top, short width, short height) {
    SelectObject(paint.canvas, bmptmp);
    const Selection image(paint.image, bmptxt);
    // The canvas goes in first, because the transparent text leaves the pixels between its strokes
    // as they are.
    BitBlt(paint.image, 0, 0, width, height, paint.canvas, relx + left, rely + top, SRCCOPY);
    const Selection font = TextFont(paint.image);
    const BYTE grey = static_cast<BYTE>(LevelGrey(ary + 1));
    const int oldMode = SetBkMode(paint.image, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(paint.image, PALETTERGB(grey, grey, grey));
    TextOut(paint.image, 0, 0, TextString, Length());
    SetTextColor(paint.image, oldColour);
    SetBkMode(paint.image, oldMode);
}
