#pragma once
// Device contexts: where a context draws, its attributes, and the helpers every
// drawing call shares (colour resolution, mapping, clipping, reporting).
#include "platform/gdi/objects.h"
#include "platform/gdi/surface.h"
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

namespace platform::gdi {

struct DC : Object {
    static constexpr Kind kKind = Kind::DC;
    enum class Type { Memory, Surface, Screen, Display, Device };
    explicit DC(Type t);
    Type type;
    DeviceCaps caps;
    HBITMAP bitmap = 0;        // memory contexts: the selected bitmap
    QImage* surface = nullptr; // surface and device contexts
    QRegion clip;              // surface contexts, in device coordinates
    QPoint origin;             // device point of the surface's pixel (0, 0)
    DrawnFn drawn;
    std::function<void()> closed;
    std::function<void()> surfaceWanted; // device contexts drawn into without a surface

    HPEN pen;
    HBRUSH brush;
    HFONT font;
    HPALETTE palette;
    bool paletteBackground = false;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    QSize windowExt{1, 1}, viewportExt{1, 1};
    QPoint position; // MoveTo's point, logical

    // The image drawn into, or nullptr (the screen, a device between bands).
    QImage* Image() const {
        if (type == Type::Device && !surface && surfaceWanted) surfaceWanted();
        if (type != Type::Memory) return surface;
        Bitmap* selected = Get<Bitmap>(bitmap);
        return selected ? &selected->image : nullptr;
    }
    bool Mono() const {
        const Bitmap* selected = type == Type::Memory ? Get<Bitmap>(bitmap) : nullptr;
        return selected && selected->Mono();
    }
    // The clip rectangles in image coordinates, inside the image.
    const std::vector<QRect>& ClipRects();
    // Their bounding box, image coordinates.
    const QRect& ClipBounds() {
        ClipRects();
        return clipBounds_;
    }
    void ClipChanged() { clipValid_ = false; }
    // Whether image point `p` lies in the clip.
    bool InClip(QPoint p);

  private:
    std::vector<QRect> clipRects_;
    QRect clipBounds_;
    QSize clipImageSize_;
    bool clipValid_ = false;
};

inline DC* FindDC(HDC dc) {
    return Get<DC>(dc);
}

inline bool Within(const QRect& r, QPoint p) {
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

// Whether image point `p` lies in one of the clip rectangles.
inline bool InClip(const std::vector<QRect>& clip, QPoint p) {
    for (const QRect& r : clip)
        if (Within(r, p)) return true;
    return false;
}

// The bounds first: most points a clip leaves out lie outside them.
inline bool DC::InClip(QPoint p) {
    const std::vector<QRect>& rects = ClipRects();
    return Within(clipBounds_, p) && gdi::InClip(rects, p);
}

// A colour reference as this context draws it (monochrome targets get black or
// white).
Rgb Resolve(const DC& dc, COLORREF color);
// The same, ignoring the target's format.
Rgb ResolveColour(const DC& dc, COLORREF color);

// Logical to device coordinates.
QPoint ToDevice(const DC& dc, int x, int y);
// A logical rectangle's corners in device coordinates, ordered.
QRect DeviceRect(const DC& dc, int left, int top, int right, int bottom);

// Tells the context's window what a drawing call touched (device coordinates).
void ReportDrawn(DC& dc, const QRect& device);

} // namespace platform::gdi
