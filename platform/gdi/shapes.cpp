// Pixels, lines and filled figures, with the window system's geometry: right
// and bottom edges outside, a one-pixel pen inside the figure, alternate fill.
#include "platform/gdi/raster.h"
#include <algorithm>
#include <cmath>
#include <utility>

using namespace platform::gdi;

namespace {

// The pixels from a to b, b itself left out.
template <class Visit> void WalkLine(QPoint a, QPoint b, Visit visit) {
    const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int error = dx + dy;
    int x = a.x(), y = a.y();
    while (x != b.x() || y != b.y()) {
        visit(x, y);
        const int twice = 2 * error;
        if (twice >= dy) error += dy, x += sx;
        if (twice <= dx) error += dx, y += sy;
    }
}

void StrokePixel(Raster& raster, Stroke& stroke, int x, int y) {
    Rgb colour;
    if (stroke.Next(&colour)) raster.Pixel(x, y, colour);
}

void StrokeLine(Raster& raster, Stroke& stroke, QPoint a, QPoint b) {
    if (stroke.none) return;
    WalkLine(a, b, [&](int x, int y) { StrokePixel(raster, stroke, x, y); });
}

// The row spans of the ellipse inscribed in `box`: row j covers
// first[j] <= x <= last[j], empty when first > last.
struct Rows {
    std::vector<int> first, last;
    bool Empty(int j) const { return j < 0 || j >= int(first.size()) || first[j] > last[j]; }
};

Rows EllipseRows(const QRect& box) {
    const int w = box.width(), h = box.height();
    Rows rows;
    rows.first.resize(h);
    rows.last.resize(h);
    const double a = w / 2.0, b = h / 2.0;
    for (int j = 0; j < h; ++j) {
        const double dy = (j + 0.5 - b) / b;
        const double reach = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // pixel i is inside when its centre lies within reach of the middle
        rows.first[j] = box.left() + static_cast<int>(std::ceil(a - reach - 0.5));
        rows.last[j] = box.left() + static_cast<int>(std::floor(a + reach - 0.5));
    }
    return rows;
}

// The outline pixels of row j: those with a 4-neighbour outside the figure.
// Returns the inner span [inFirst, inLast].
void InnerSpan(const Rows& rows, int j, int* inFirst, int* inLast) {
    if (rows.Empty(j - 1) || rows.Empty(j + 1)) {
        *inFirst = 1, *inLast = 0;
        return;
    }
    *inFirst = std::max({rows.first[j] + 1, rows.first[j - 1], rows.first[j + 1]});
    *inLast = std::min({rows.last[j] - 1, rows.last[j - 1], rows.last[j + 1]});
}

void StrokeEllipse(Raster& raster, Stroke& stroke, const QRect& box, const Rows& rows) {
    std::vector<QPoint> outline;
    for (int j = 0; j < int(rows.first.size()); ++j) {
        if (rows.Empty(j)) continue;
        int inFirst, inLast;
        InnerSpan(rows, j, &inFirst, &inLast);
        for (int x = rows.first[j]; x <= rows.last[j]; ++x)
            if (x < inFirst || x > inLast) outline.emplace_back(x, box.top() + j);
    }
    if (stroke.style != PS_SOLID) {
        // dashes run along the curve: order the pixels by their angle
        const double cx = box.left() + box.width() / 2.0, cy = box.top() + box.height() / 2.0;
        std::stable_sort(outline.begin(), outline.end(), [&](QPoint p, QPoint q) {
            return std::atan2(p.y() + 0.5 - cy, p.x() + 0.5 - cx) <
                   std::atan2(q.y() + 0.5 - cy, q.x() + 0.5 - cx);
        });
    }
    for (QPoint p : outline)
        StrokePixel(raster, stroke, p.x(), p.y());
}

void FillEllipse(Raster& raster, const Fill& fill, const QRect& box, const Rows& rows,
                 bool outlined) {
    for (int j = 0; j < int(rows.first.size()); ++j) {
        if (rows.Empty(j)) continue;
        int from = rows.first[j], to = rows.last[j];
        if (outlined) InnerSpan(rows, j, &from, &to);
        raster.Span(box.top() + j, from, to + 1, fill);
    }
}

// Device corners of a figure; without a pen the figure is a pixel smaller.
QRect FigureBox(const DC& dc, int left, int top, int right, int bottom, bool outlined) {
    QRect box = DeviceRect(dc, left, top, right, bottom);
    if (!outlined) box.adjust(0, 0, -1, -1);
    return box;
}

void DrawRectangle(Raster& raster, const Fill& fill, Stroke& stroke, const QRect& box) {
    const int inset = stroke.none ? 0 : 1;
    for (int y = box.top() + inset; y <= box.bottom() - inset; ++y)
        raster.Span(y, box.left() + inset, box.right() + 1 - inset, fill);
    if (stroke.none) return;
    // clockwise round the ring from the top-left corner
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    for (int x = l; x <= r; ++x)
        StrokePixel(raster, stroke, x, t);
    for (int y = t + 1; y <= b; ++y)
        StrokePixel(raster, stroke, r, y);
    if (b > t)
        for (int x = r - 1; x >= l; --x)
            StrokePixel(raster, stroke, x, b);
    if (r > l)
        for (int y = b - 1; y > t; --y)
            StrokePixel(raster, stroke, l, y);
}

void DrawEllipse(Raster& raster, const Fill& fill, Stroke& stroke, const QRect& box) {
    const Rows rows = EllipseRows(box);
    FillEllipse(raster, fill, box, rows, !stroke.none);
    if (!stroke.none) StrokeEllipse(raster, stroke, box, rows);
}

// A figure filled with the brush and outlined with the pen inside its box.
template <class Draw> BOOL Figure(HDC handle, int left, int top, int right, int bottom, Draw draw) {
    DC* dc = FindDC(handle);
    if (!dc) return FALSE;
    Stroke stroke = PenStroke(*dc);
    const QRect box = FigureBox(*dc, left, top, right, bottom, !stroke.none);
    if (box.isEmpty()) return TRUE;
    Raster raster(*dc);
    draw(raster, BrushFill(*dc), stroke, box);
    return TRUE;
}

} // namespace

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    DC* dc = FindDC(handle);
    if (!dc) return CLR_INVALID;
    const QPoint p = ToDevice(*dc, x, y);
    const Rgb colour = Resolve(*dc, color);
    QImage* image = dc->Image();
    if (!image) return ToColorRef(colour);
    const QPoint at = p - dc->origin;
    if (!InClip(dc->ClipRects(), at)) return CLR_INVALID;
    reinterpret_cast<Rgb*>(image->scanLine(at.y()))[at.x()] = colour;
    if (dc->drawn) ReportDrawn(*dc, QRect(p, QSize(1, 1)));
    return ToColorRef(colour);
}

COLORREF GetPixel(HDC handle, int x, int y) {
    DC* dc = FindDC(handle);
    if (!dc) return CLR_INVALID;
    const QImage* image = dc->Image();
    if (!image) return CLR_INVALID;
    const QPoint at = ToDevice(*dc, x, y) - dc->origin;
    if (!InClip(dc->ClipRects(), at)) return CLR_INVALID;
    return ToColorRef(reinterpret_cast<const Rgb*>(image->constScanLine(at.y()))[at.x()]);
}

DWORD MoveTo(HDC handle, int x, int y) {
    DC* dc = FindDC(handle);
    if (!dc) return 0;
    const QPoint old = std::exchange(dc->position, QPoint(x, y));
    return MAKELONG(static_cast<WORD>(old.x()), static_cast<WORD>(old.y()));
}

BOOL LineTo(HDC handle, int x, int y) {
    DC* dc = FindDC(handle);
    if (!dc) return FALSE;
    const QPoint from = ToDevice(*dc, dc->position.x(), dc->position.y());
    dc->position = QPoint(x, y);
    Raster raster(*dc);
    Stroke stroke = PenStroke(*dc);
    StrokeLine(raster, stroke, from, ToDevice(*dc, x, y));
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    return Figure(handle, left, top, right, bottom, DrawRectangle);
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    return Figure(handle, left, top, right, bottom, DrawEllipse);
}
BOOL Polygon(HDC handle, const POINT* points, int count) {
    DC* dc = FindDC(handle);
    if (!dc || !points || count < 2) return FALSE;
    std::vector<QPoint> v(count);
    for (int i = 0; i < count; ++i)
        v[i] = ToDevice(*dc, points[i].x, points[i].y);
    Raster raster(*dc);
    const Fill fill = BrushFill(*dc);
    if (fill.kind != Fill::Kind::None) {
        const auto [low, high] = std::minmax_element(
            v.begin(), v.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
        std::vector<double> crossings;
        for (int y = low->y(); y < high->y(); ++y) {
            // alternate fill: a pixel is inside when its centre lies inside
            const double yc = y + 0.5;
            crossings.clear();
            for (int i = 0; i < count; ++i) {
                const QPoint p = v[i], q = v[(i + 1) % count];
                if ((p.y() <= yc) == (q.y() <= yc)) continue;
                crossings.push_back(p.x() + (yc - p.y()) * (q.x() - p.x()) / (q.y() - p.y()));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
                raster.Span(y, static_cast<int>(std::ceil(crossings[k] - 0.5)),
                            static_cast<int>(std::ceil(crossings[k + 1] - 0.5)), fill);
        }
    }
    Stroke stroke = PenStroke(*dc);
    for (int i = 0; i < count; ++i)
        StrokeLine(raster, stroke, v[i], v[(i + 1) % count]);
    return TRUE;
}
