/*
 * Turns the context's brush and pen into a Fill and a Stroke, and writes spans and pixels through
 * the clip into a monochrome, indexed or RGB32 image. Span and Pixel take device coordinates and
 * subtract origin_ to reach the image coordinates the clip is held in. Both widen touched_, which
 * the destructor reports once. The row pointer, stride and format flags are cached, so a write
 * that turns an indexed image into RGB32 must be followed by FindRows.
 */
#include "platform/gdi/raster.h"
#include <algorithm>

namespace platform::gdi {

// Masking with 7 also works left of and above the origin: -1 & 7 is 7, so the pattern continues
// unbroken.
bool Fill::OnHatch(int x, int y) const {
    const int cx = x & 7, cy = y & 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return cy == 0;
    case HS_VERTICAL:
        return cx == 0;
    case HS_FDIAGONAL:
        return cx == cy;
    case HS_BDIAGONAL:
        return cx == 7 - cy;
    case HS_DIAGCROSS:
        return cx == cy || cx == 7 - cy;
    default:
        return cx == 0 || cy == 0;
    }
}

Fill BrushFill(const DC& dc) {
    Fill fill;
    const Brush* brush = Get<Brush>(dc.brush);
    if (!brush || brush->style == Brush::Style::Hollow) return fill;
    fill.kind = brush->style == Brush::Style::Hatch ? Fill::Kind::Hatch : Fill::Kind::Solid;
    fill.colour = Resolve(dc, brush->color);
    fill.background = Resolve(dc, dc.bkColor);
    fill.opaque = dc.bkMode == OPAQUE;
    fill.hatch = brush->hatch;
    return fill;
}

Stroke PenStroke(const DC& dc) {
    Stroke stroke;
    const Pen* pen = Get<Pen>(dc.pen);
    stroke.none = !pen || pen->style == PS_NULL;
    if (stroke.none) return stroke;
    stroke.colour = Resolve(dc, pen->color);
    stroke.style = pen->style;
    stroke.background = Resolve(dc, dc.bkColor);
    stroke.opaque = dc.bkMode == OPAQUE;
    return stroke;
}

// PS_DASH draws at phases 0 to 17 and skips 18 to 23, then repeats. Other styles keep period 0,
// which counts as solid and must be tested before the modulo.
bool Stroke::Next(Rgb* out) {
    int on = 0, period = 0;
    if (style == PS_DASH) on = 18, period = 24;
    if (style == PS_DOT) on = 3, period = 6;
    const bool dash = period == 0 || phase % period < on;
    ++phase;
    if (dash) {
        *out = colour;
        return true;
    }
    *out = background;
    return opaque;
}

Raster::Raster(DC& dc) : dc_(dc), image_(dc.Image()), origin_(dc.origin), clip_(dc.ClipRects()) {
    if (image_) FindRows();
}

void Raster::FindRows() {
    bits_ = image_->bits();
    stride_ = image_->bytesPerLine();
    mono_ = IsMono(*image_);
    indexed_ = IsIndexed(*image_);
}

bool Raster::Index(Rgb colour, uchar* index) {
    // entries are only added while a call draws, so an answer holds for its length
    if (colour == lastColour_) {
        *index = lastIndex_;
        return true;
    }
    if (IndexOrPromote(image_, colour, index)) {
        lastColour_ = colour;
        lastIndex_ = *index;
        return true;
    }
    // The image is RGB32 now, so the old pointer and stride are stale; with indexed_ cleared, Run
    // and Put go on to RgbRow.
    FindRows();
    return false;
}

void Raster::Write(int ix, int iy, int n, const Rgb* in) {
    if (indexed_) {
        WriteIndexedRun(image_, ix, iy, n, in);
        if (!IsIndexed(*image_)) FindRows();
    } else if (mono_) {
        WriteRun(*image_, ix, iy, n, in);
    } else {
        CopyPixels(RgbRow(iy) + ix, in, n);
    }
}

Raster::~Raster() {
    ReportDrawn(dc_, touched_);
}

QRect Raster::Bounds() const {
    return dc_.ClipBounds().translated(origin_);
}

void Raster::Span(int y, int x0, int x1, const Fill& fill) {
    if (!image_ || x0 >= x1 || fill.kind == Fill::Kind::None) return;
    const int iy = y - origin_.y();
    for (const QRect& r : clip_) {
        if (iy < r.top() || iy > r.bottom()) continue;
        const int from = std::max(x0 - origin_.x(), r.left());
        // QRect's right edge is inclusive, hence the + 1. Device span 5 to 20 with origin 3 and
        // clip columns 4 to 9 gives image pixels [4, 10).
        const int to = std::min(x1 - origin_.x(), r.right() + 1);
        if (from >= to) continue;
        if (fill.kind == Fill::Kind::Solid) {
            Run(iy, from, to, fill.colour);
        } else {
            for (int ix = from; ix < to; ++ix) {
                if (fill.OnHatch(ix + origin_.x(), y))
                    Put(ix, iy, fill.colour);
                else if (fill.opaque)
                    Put(ix, iy, fill.background);
            }
        }
        Touch(QRect(from + origin_.x(), y, to - from, 1));
    }
}

void Raster::Pixel(int x, int y, Rgb colour) {
    if (!image_) return;
    const QPoint at = QPoint(x, y) - origin_;
    if (!InClip(clip_, at)) return;
    Put(at.x(), at.y(), colour);
    Touch(QRect(x, y, 1, 1));
}

} // namespace platform::gdi
