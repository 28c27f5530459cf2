// Text output and measuring in the selected font.
#include "platform/gdi/raster.h"
#include "platform/gdi/typeface.h"
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

using namespace platform::gdi;

namespace {

// A negative count means the text ends at its NUL. The view borrows the caller's memory, and null
// text is empty whatever the count.
std::string_view TextOf(LPCSTR text, int count) {
    if (!text) return {};
    return {text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count)};
}

// The lines of a text: CR, LF and CR LF each end one.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // What follows the last break is a line even when empty: "a\r\nb" gives two lines, "a\n" gives
    // "a" and "", and empty text gives one empty line.
    lines.push_back(text.substr(start));
    return lines;
}

// A line's ink in one colour, its cell's top-left at device point `at`,
// clipped to the context and to `box` when given.
void PaintInk(Raster& raster, const Lettering& ink, QPoint at, const QRect* box, Rgb colour) {
    const QPoint shift = at - raster.Origin(); // cell origin in image coordinates
    for (QRect area : raster.Clip()) {
        if (box) area &= box->translated(-raster.Origin());
        for (const Lettering::Run& run : ink.runs) {
            const int y = shift.y() + run.y;
            if (y < area.top() || y > area.bottom()) continue;
            const int x0 = std::max(shift.x() + run.x0, area.left());
            const int x1 = std::min(shift.x() + run.x1, area.right() + 1);
            if (x0 >= x1) continue;
            // Run neither clips nor marks anything as touched, so the run is cut to the area above
            // and the line's ink is marked once below.
            raster.Run(y, x0, x1, colour);
        }
    }
    const QRect inked = ink.bounds.translated(at);
    raster.Touch(box ? inked & *box : inked);
}

// One line of text with its cell's top-left at device point `at`, clipped to
// `box` (device coordinates) when given.
void DrawLine(DC& dc, Raster& raster, const Lettering& ink, int height, QPoint at,
              const QRect* box) {
    // The background goes down before the ink, over the whole cell and not just behind the
    // letters. When cell and box don't meet, the area is empty and the loop runs no rows.
    if (dc.bkMode == OPAQUE) {
        Fill fill;
        fill.kind = Fill::Kind::Solid;
        fill.colour = Resolve(dc, dc.bkColor);
        const QRect cell(at, QSize(ink.width, height));
        const QRect area = box ? cell & *box : cell;
        for (int y = area.top(); y <= area.bottom(); ++y)
            raster.Span(y, area.left(), area.right() + 1, fill);
    }
    // Span checks for a missing image itself, but Run writes straight through the row pointer, so
    // a context without an image must stop here.
    if (raster.Ready()) PaintInk(raster, ink, at, box, Resolve(dc, dc.textColor));
}

Typeface& SelectedTypeface(const DC& dc) {
    Font* font = Get<Font>(dc.font);
    return TypefaceOf(font ? *font : *Get<Font>(Stock(SYSTEM_FONT)));
}

} // namespace

BOOL TextOut(HDC handle, int x, int y, LPCSTR text, int count) {
    DC* dc = FindDC(handle);
    // Null text is refused only with a positive count; otherwise it is drawn as an empty string
    // and the call succeeds.
    if (!dc || (!text && count > 0)) return FALSE;
    Typeface& typeface = SelectedTypeface(*dc);
    Raster raster(*dc);
    DrawLine(*dc, raster, typeface.Ink(TextOf(text, count)), typeface.Height(), ToDevice(*dc, x, y),
             nullptr);
    return TRUE;
}

DWORD GetTextExtent(HDC handle, LPCSTR text, int count) {
    DC* dc = FindDC(handle);
    if (!dc) return 0;
    Typeface& typeface = SelectedTypeface(*dc);
    // Width goes in the low word and height in the high one, each cut to 16 bits: 40 by 16 gives
    // 0x00100028.
    return MAKELONG(static_cast<WORD>(typeface.Width(TextOf(text, count))),
                    static_cast<WORD>(typeface.Height()));
}

int DrawText(HDC handle, LPCSTR text, int count, RECT* rect, UINT format) {
    DC* dc = FindDC(handle);
    if (!dc || !rect) return 0;
    Typeface& typeface = SelectedTypeface(*dc);
    const std::string_view all = TextOf(text, count);
    // With DT_SINGLELINE, CR and LF stay in the text handed to the typeface instead of breaking
    // it.
    const std::vector<std::string_view> lines =
        (format & DT_SINGLELINE) ? std::vector<std::string_view>{all} : LinesOf(all);
    const int lineHeight = typeface.Height();
    const int height = lineHeight * static_cast<int>(lines.size());

    // Measuring returns before a Raster exists, so nothing is drawn; only the right and bottom
    // edges of the caller's rectangle change.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::string_view line : lines)
            widest = std::max(widest, typeface.Width(line));
        rect->right = static_cast<short>(rect->left + widest);
        rect->bottom = static_cast<short>(rect->top + height);
        return height;
    }

    const QRect box = DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    int top = box.top();
    if (format & DT_SINGLELINE) {
        // A 16-pixel line in a 40-pixel box starts 12 down when centred and 24 down at the bottom.
        // DT_BOTTOM starts again from the box's top, so it wins if both are set, as DT_RIGHT does
        // over DT_CENTER below.
        if (format & DT_VCENTER) top += (box.height() - lineHeight) / 2;
        if (format & DT_BOTTOM) top = box.top() + box.height() - lineHeight;
    }
    // One Raster serves all the lines, so their touched areas merge into a single report when it
    // is destroyed on return.
    Raster raster(*dc);
    for (const std::string_view line : lines) {
        const Lettering& ink = typeface.Ink(line);
        int left = box.left();
        if (format & DT_CENTER) left += (box.width() - ink.width) / 2;
        if (format & DT_RIGHT) left = box.left() + box.width() - ink.width;
        // DT_NOCLIP lifts only the clipping to the rectangle; the context's own clip still applies
        // in Span and PaintInk.
        DrawLine(*dc, raster, ink, lineHeight, QPoint(left, top),
                 (format & DT_NOCLIP) ? nullptr : &box);
        top += lineHeight;
    }
    return height;
}
