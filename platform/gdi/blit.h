#pragma once
// Block transfers into a context: a source image (or none), the selected brush
// as pattern, and the destination, combined by a raster operation.
#include "platform/gdi/raster.h"

namespace platform::gdi {

// How source pixels become destination pixels.
struct BltSource {
    // RGB32, an indexed bitmap's entries or a monochrome bitmap's bits
    const QImage* image = nullptr;
    QPoint at; // source pixel under the destination rectangle's top-left pixel
    enum class Convert {
        None,
        FromMono, // white (1) takes `one`, black (0) takes `zero`
        ToMono,   // `background` becomes white, every other colour black
    } convert = Convert::None;
    Rgb one = kWhite, zero = kBlack, background = kWhite;
};

// How a source context's pixels convert into `dest`.
BltSource SourceFor(DC& source, DC& dest);

// Applies `rop` over `dest` (device coordinates). Returns FALSE only for a
// transfer that cannot be made (a raster operation that needs a missing
// source).
BOOL Blt(DC& dc, const QRect& dest, const BltSource* source, DWORD rop);

// As Blt, scaling the source rectangle `from` (image coordinates of
// source.image; source.at is ignored) onto `dest` by the context's stretch
// mode, mirrored as asked. Source pixels outside the image leave their
// destination pixels alone.
BOOL StretchTransfer(DC& dc, const QRect& dest, const BltSource& source, const QRect& from,
                     bool flipX, bool flipY, DWORD rop);

// A blit's rectangle from its origin and signed extents, and whether it is
// mirrored: a negative extent covers the origin pixel and those before it.
struct Placed {
    QRect rect;
    bool flipX, flipY;
};
Placed Place(int x, int y, int width, int height);
// The same for a context's logical coordinates, in device coordinates.
Placed Place(const DC& dc, int x, int y, int width, int height);

} // namespace platform::gdi
