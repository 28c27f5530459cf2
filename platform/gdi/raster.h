#pragma once
// Pixel output of one drawing call: spans and pixels in device coordinates,
// clipped to the context, with the touched area reported at the end.
#include "platform/gdi/context.h"
#include "platform/gdi/pixels.h"
#include <algorithm>

namespace platform::gdi {

// How the inside of a figure is painted: the selected brush as this context
// draws it.
struct Fill {
    enum class Kind { None, Solid, Hatch } kind = Kind::None;
    Rgb colour = kBlack;
    Rgb background = kWhite; // hatch gaps, painted only when opaque
    bool opaque = true;
    int hatch = HS_CROSS;
    // Whether device point (x, y) lies on the hatch's lines (8 x 8 pattern
    // fixed to the device origin).
    bool OnHatch(int x, int y) const;
};
Fill BrushFill(const DC& dc);

// How outlines are drawn: the selected pen as this context draws it.
struct Stroke {
    bool none = false;
    Rgb colour = kBlack;
    int style = PS_SOLID;
    Rgb background = kWhite; // dash gaps, painted only when opaque
    bool opaque = true;
    int phase = 0; // position in the dash pattern, carried from pixel to pixel
    // The colour of the next pixel along the outline, or false for a gap left
    // alone.
    bool Next(Rgb* colour);
    // Whether every pixel along the outline takes the pen's colour: no dashes.
    bool Solid() const { return style != PS_DASH && style != PS_DOT; }
};
Stroke PenStroke(const DC& dc);

class Raster {
  public:
    explicit Raster(DC& dc);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    bool Ready() const { return image_ != nullptr; }
    // Pixels x0 <= x < x1 of row y.
    void Span(int y, int x0, int x1, const Fill& fill);
    void Pixel(int x, int y, Rgb colour);
    // Marks device pixels as touched without drawing them (text drawn by Qt).
    void Touch(const QRect& device) {
        if (device.isEmpty()) return;
        if (touched_.isEmpty())
            touched_ = device;
        else
            touched_.setCoords(std::min(touched_.left(), device.left()),
                               std::min(touched_.top(), device.top()),
                               std::max(touched_.right(), device.right()),
                               std::max(touched_.bottom(), device.bottom()));
    }
    // Pixels [x0, x1) of image row iy in one colour, and one image pixel:
    // inside the image, the clip left to the caller.
    void Run(int iy, int x0, int x1, Rgb colour) {
        uchar index;
        if (mono_)
            FillRun(*image_, iy, x0, x1, colour);
        else if (indexed_ && Index(colour, &index))
            std::fill(bits_ + iy * stride_ + x0, bits_ + iy * stride_ + x1, index);
        else
            std::fill(RgbRow(iy) + x0, RgbRow(iy) + x1, colour);
    }
    void Put(int ix, int iy, Rgb colour) {
        uchar index;
        if (mono_)
            PutPixel(*image_, ix, iy, colour);
        else if (indexed_ && Index(colour, &index))
            bits_[iy * stride_ + ix] = index;
        else
            RgbRow(iy)[ix] = colour;
    }
    // The n pixels of `in` onto image row iy from ix on, in the image's format.
    void Write(int ix, int iy, int n, const Rgb* in);
    // The entry of `colour` in an indexed image's table; false once the image
    // has had to become RGB32 for it.
    bool Index(Rgb colour, uchar* index);
    // RGB32, indexed, or a monochrome bitmap's bits: reach its pixels through
    // pixels.h.
    QImage& Image() { return *image_; }
    // Row iy of an RGB32 image, found without asking the image again.
    Rgb* RgbRow(int iy) { return reinterpret_cast<Rgb*>(bits_ + iy * stride_); }
    const QPoint& Origin() const { return origin_; }
    const std::vector<QRect>& Clip() const { return clip_; }
    // The clip's bounding box in device coordinates.
    QRect Bounds() const;

  private:
    void FindRows();

    DC& dc_;
    QImage* image_;
    // the rows, found once: the calls above run for every span of a figure
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    bool mono_ = false, indexed_ = false;
    Rgb lastColour_ = 0; // never drawn: colours are opaque
    uchar lastIndex_ = 0;
    QPoint origin_;
    const std::vector<QRect>& clip_;
    QRect touched_;
};

} // namespace platform::gdi
