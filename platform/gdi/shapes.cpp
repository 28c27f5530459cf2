// Pixels, lines and filled figures, with the window system's geometry: right
// and bottom edges outside, a one-pixel pen inside the figure, alternate fill.
#include "platform/gdi/pixels.h"
#include "platform/gdi/raster.h"
#include <algorithm>
#include <cmath>
#include <utility>

using namespace platform::gdi;

namespace {

// The pixels from a to b, b itself left out: one a step along the longer
// axis, the other axis rounded to the nearest pixel. Only the steps inside
// `seen` are walked; `visit` gets each pixel and its step number.
template <class Visit> long long WalkLine(QPoint a, QPoint b, const QRect& seen, Visit visit) {
    const long long dx = b.x() - a.x(), dy = b.y() - a.y();
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0) return 0;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long major = alongX ? dx : dy, minor = alongX ? dy : dx;
    const int start = alongX ? a.x() : a.y(), other = alongX ? a.y() : a.x();
    const int low = alongX ? seen.left() : seen.top(), high = alongX ? seen.right() : seen.bottom();
    const int direction = major > 0 ? 1 : -1;
    long long first = direction > 0 ? low - start : start - high;
    long long last = direction > 0 ? high - start : start - low;
    first = std::max(first, 0LL);
    last = std::min(last, steps - 1);
    for (long long k = first; k <= last; ++k) {
        const long long m = start + direction * k;
        // round half away from the start
        const long long twice = 2 * k * minor;
        const long long o = other + (twice >= 0 ? (twice + steps) / (2 * steps)
                                                : -((-twice + steps) / (2 * steps)));
        if (alongX)
            visit(static_cast<int>(m), static_cast<int>(o), k);
        else
            visit(static_cast<int>(o), static_cast<int>(m), k);
    }
    return steps;
}

void StrokePixel(Raster& raster, Stroke& stroke, int x, int y) {
    Rgb colour;
    if (stroke.Next(&colour)) raster.Pixel(x, y, colour);
}

void StrokeLine(Raster& raster, Stroke& stroke, QPoint a, QPoint b) {
    if (stroke.none) return;
    // the dash pattern runs on along the whole line, seen or not
    const int phase = stroke.phase;
    const long long steps = WalkLine(a, b, raster.Bounds(), [&](int x, int y, long long k) {
        stroke.phase = static_cast<int>(phase + k);
        StrokePixel(raster, stroke, x, y);
    });
    stroke.phase = static_cast<int>(phase + steps);
}

// The row spans of the ellipse inscribed in `box`, for the rows that can be
// seen and their neighbours: row j (counted from the box's top) covers
// First(j) <= x <= Last(j), none when Empty(j).
struct Rows {
    int height = 0, lo = 0;
    std::vector<int> first, last;
    int First(int j) const { return first[j - lo]; }
    int Last(int j) const { return last[j - lo]; }
    bool Empty(int j) const { return j < 0 || j >= height || First(j) > Last(j); }
};

Rows EllipseRows(const QRect& box, int visibleFirst, int visibleLast) {
    const int w = box.width(), h = box.height();
    Rows rows;
    rows.height = h;
    rows.lo = std::max(0, visibleFirst - 1);
    const int hi = std::min(h, visibleLast + 2);
    const double a = w / 2.0, b = h / 2.0;
    for (int j = rows.lo; j < hi; ++j) {
        const double dy = (j + 0.5 - b) / b;
        const double reach = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // pixel i is inside when its centre lies within reach of the middle
        rows.first.push_back(box.left() + static_cast<int>(std::ceil(a - reach - 0.5)));
        rows.last.push_back(box.left() + static_cast<int>(std::floor(a + reach - 0.5)));
    }
    return rows;
}

// The inner span of row j, [inFirst, inLast]: the pixels whose 4-neighbours
// all lie in the figure. The rest of the row is its outline.
void InnerSpan(const Rows& rows, int j, int* inFirst, int* inLast) {
    if (rows.Empty(j - 1) || rows.Empty(j + 1)) {
        *inFirst = 1, *inLast = 0;
        return;
    }
    *inFirst = std::max({rows.First(j) + 1, rows.First(j - 1), rows.First(j + 1)});
    *inLast = std::min({rows.Last(j) - 1, rows.Last(j - 1), rows.Last(j + 1)});
}

// An ellipse drawn where it can be seen: rows and columns beyond the clip are
// never walked, however large the box.
struct EllipseView {
    QRect box;
    Rows rows;
    int firstRow, lastRow; // visible rows, from the box's top
    int left, right;       // visible columns
};

EllipseView ViewEllipse(const Raster& raster, const QRect& box) {
    const QRect seen = raster.Bounds();
    EllipseView view;
    view.box = box;
    view.firstRow = std::max(0, seen.top() - box.top());
    view.lastRow = std::min(box.height() - 1, seen.bottom() - box.top());
    view.left = seen.left();
    view.right = seen.right();
    view.rows = EllipseRows(box, view.firstRow, view.lastRow);
    return view;
}

// A measure of the direction of (x, y) that orders directions as their
// angle does, from -2 (just past -180 degrees) to 2 (180 degrees), at the
// cost of a division instead of an arc tangent.
double Direction(double x, double y) {
    const double sum = std::abs(x) + std::abs(y);
    if (sum == 0) return 0;
    const double t = y / sum;
    if (x >= 0) return t;
    return y >= 0 ? 2 - t : -2 - t;
}

void StrokeEllipse(Raster& raster, Stroke& stroke, const EllipseView& view) {
    const Rows& rows = view.rows;
    std::vector<QPoint> outline;
    for (int j = view.firstRow; j <= view.lastRow; ++j) {
        if (rows.Empty(j)) continue;
        int inFirst, inLast;
        InnerSpan(rows, j, &inFirst, &inLast);
        const int y = view.box.top() + j;
        const int from = std::max(rows.First(j), view.left),
                  to = std::min(rows.Last(j), view.right);
        if (inFirst > inLast) {
            for (int x = from; x <= to; ++x)
                outline.emplace_back(x, y);
            continue;
        }
        for (int x = from; x <= std::min(to, inFirst - 1); ++x)
            outline.emplace_back(x, y);
        for (int x = std::max(from, inLast + 1); x <= to; ++x)
            outline.emplace_back(x, y);
    }
    if (stroke.style != PS_SOLID) {
        // dashes run along the curve: order the pixels by their direction from
        // the centre, each worked out once
        const QRect& box = view.box;
        const double cx = box.left() + box.width() / 2.0, cy = box.top() + box.height() / 2.0;
        std::vector<std::pair<double, QPoint>> around;
        around.reserve(outline.size());
        for (QPoint p : outline)
            around.emplace_back(Direction(p.x() + 0.5 - cx, p.y() + 0.5 - cy), p);
        std::stable_sort(around.begin(), around.end(),
                         [](const auto& p, const auto& q) { return p.first < q.first; });
        for (std::size_t i = 0; i < around.size(); ++i)
            outline[i] = around[i].second;
    }
    for (QPoint p : outline)
        StrokePixel(raster, stroke, p.x(), p.y());
}

void FillEllipse(Raster& raster, const Fill& fill, const EllipseView& view, bool outlined) {
    const Rows& rows = view.rows;
    for (int j = view.firstRow; j <= view.lastRow; ++j) {
        if (rows.Empty(j)) continue;
        int from = rows.First(j), to = rows.Last(j);
        if (outlined) InnerSpan(rows, j, &from, &to);
        raster.Span(view.box.top() + j, from, to + 1, fill);
    }
}

// The smallest integer at or above n / d, for d > 0.
long long CeilDiv(long long n, long long d) {
    return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

// Alternate fill sampled at the integer points that the pen lights, not at
// pixel centres, so that an outline in the fill's colour closes the figure
// without a seam and no fill lies outside it: a pixel is inside when its
// point is, a point on a left or top edge counting as inside and one on a
// right or bottom edge as outside.
void FillPolygon(Raster& raster, const Fill& fill, const std::vector<QPoint>& v) {
    const auto [low, high] =
        std::minmax_element(v.begin(), v.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    const QRect seen = raster.Bounds();
    const int top = std::max(low->y(), seen.top()), bottom = std::min(high->y(), seen.bottom() + 1);
    const std::size_t count = v.size();
    std::vector<long long> crossings;
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < count; ++i) {
            QPoint p = v[i], q = v[(i + 1) % count];
            if (p.y() > q.y()) std::swap(p, q);
            // each edge holds its top row and leaves its bottom row to the next
            if (y < p.y() || y >= q.y()) continue;
            const long long dy = q.y() - p.y();
            crossings.push_back(p.x() +
                                CeilDiv(static_cast<long long>(y - p.y()) * (q.x() - p.x()), dy));
        }
        // the first pixel at or right of each crossing; ceiling keeps their order
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
            raster.Span(y, static_cast<int>(std::max<long long>(crossings[k], seen.left())),
                        static_cast<int>(std::min<long long>(crossings[k + 1], seen.right() + 1)),
                        fill);
    }
}

// Device corners of a figure; without a pen the figure is a pixel smaller.
QRect FigureBox(const DC& dc, int left, int top, int right, int bottom, bool outlined) {
    QRect box = DeviceRect(dc, left, top, right, bottom);
    if (!outlined) box.adjust(0, 0, -1, -1);
    return box;
}

void DrawRectangle(Raster& raster, const Fill& fill, Stroke& stroke, const QRect& box) {
    const QRect seen = raster.Bounds();
    const int inset = stroke.none ? 0 : 1;
    const int top = std::max(box.top() + inset, seen.top());
    const int bottom = std::min(box.bottom() - inset, seen.bottom());
    for (int y = top; y <= bottom; ++y)
        raster.Span(y, box.left() + inset, box.right() + 1 - inset, fill);
    if (stroke.none) return;
    // clockwise round the ring from the top-left corner, walking only what can
    // be seen
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    const int x0 = std::max(l, seen.left()), x1 = std::min(r, seen.right());
    const int y0 = std::max(t + 1, seen.top()), y1 = std::min(b, seen.bottom());
    if (stroke.Solid()) {
        // no dashes to follow round it: its rows as spans
        Fill pen;
        pen.kind = Fill::Kind::Solid;
        pen.colour = stroke.colour;
        raster.Span(t, x0, x1 + 1, pen);
        if (b > t) raster.Span(b, x0, std::min(r - 1, x1) + 1, pen);
        for (int y = y0; y <= y1; ++y) {
            raster.Pixel(r, y, stroke.colour);
            if (r > l && y < b) raster.Pixel(l, y, stroke.colour);
        }
        return;
    }
    for (int x = x0; x <= x1; ++x)
        StrokePixel(raster, stroke, x, t);
    for (int y = y0; y <= y1; ++y)
        StrokePixel(raster, stroke, r, y);
    if (b > t)
        for (int x = std::min(r - 1, x1); x >= x0; --x)
            StrokePixel(raster, stroke, x, b);
    if (r > l)
        for (int y = std::min(b - 1, y1); y >= y0; --y)
            StrokePixel(raster, stroke, l, y);
}

void DrawEllipse(Raster& raster, const Fill& fill, Stroke& stroke, const QRect& box) {
    const EllipseView view = ViewEllipse(raster, box);
    FillEllipse(raster, fill, view, !stroke.none);
    if (!stroke.none) StrokeEllipse(raster, stroke, view);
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
    const QPoint at = p - dc->origin;
    QImage* image = dc->Image();
    // the clip first: a paint of a small area passes over many points outside it, which need
    // no colour
    if (image && !dc->InClip(at)) return CLR_INVALID;
    const Rgb colour = Resolve(*dc, color);
    if (!image) return ToColorRef(colour);
    PutPixel(*image, at.x(), at.y(), colour);
    if (dc->drawn) ReportDrawn(*dc, QRect(p, QSize(1, 1)));
    return ToColorRef(colour);
}

COLORREF GetPixel(HDC handle, int x, int y) {
    DC* dc = FindDC(handle);
    if (!dc) return CLR_INVALID;
    const QImage* image = dc->Image();
    if (!image) return CLR_INVALID;
    const QPoint at = ToDevice(*dc, x, y) - dc->origin;
    if (!dc->InClip(at)) return CLR_INVALID;
    return ToColorRef(PixelAt(*image, at.x(), at.y()));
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
    if (fill.kind != Fill::Kind::None) FillPolygon(raster, fill, v);
    Stroke stroke = PenStroke(*dc);
    for (int i = 0; i < count; ++i)
        StrokeLine(raster, stroke, v[i], v[(i + 1) % count]);
    return TRUE;
}
