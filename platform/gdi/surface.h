#pragma once
// The seam between the graphics calls and the layers above them (windows,
// clipboard, printer): device contexts over an image that the caller owns,
// and bitmaps as images. Only the layer includes this header.
//
// A window's surface is a QImage (Format_RGB32) of its client area, or of the part of it that
// shows, held by the window layer: its own pixels, or the window system's. A surface context
// draws into it, clipped to the region it was made with, and reports after each drawing call
// the device rectangle it touched, so the window can show it at once. The image must outlive
// the context; where it starts on the device may move (SetSurfaceOrigin) and its size change
// under it.
#include "platform/gdi/gdi.h"
#include <QImage>
#include <QRegion>
#include <functional>

namespace platform::gdi {

using DrawnFn = std::function<void(const QRect&)>;

// A context drawing into `surface`, clipped to `clip` (the update region in a
// paint, the whole client area otherwise); 0 if the image is not RGB32.
HDC CreateSurfaceDC(QImage* surface, const QRegion& clip, DrawnFn drawn);
// The surface of a context made by CreateSurfaceDC now holds its device's pixels from the
// point `origin` on (a window that shows only part of its client area keeps only that part);
// the clip stays where it was on the device. FALSE for any other context.
BOOL SetSurfaceOrigin(HDC dc, QPoint origin);
// Frees a context made by CreateSurfaceDC or CreateScreenDC (DeleteDC refuses
// a window's); FALSE for any other handle.
BOOL DeleteSurfaceDC(HDC dc);
// The screen, for GetDC(0): it reads nothing useful, and its caps are the
// display's (a 256-colour palette device the size of the primary screen).
// DeleteDC frees it too.
HDC CreateScreenDC();

// What GetDeviceCaps reports for a context.
struct DeviceCaps {
    int horzRes = 640, vertRes = 480; // pixels
    int logPixelsX = 96, logPixelsY = 96;
    int bitsPixel = 8, planes = 1;
    int numColors = 20, sizePalette = 256, numReserved = 20, colorRes = 18;
    int rasterCaps = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_PALETTE |
                     RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB;
};
// The display: a 256-colour palette device the size of the screen, as the
// window layer reads it from its driver (640 x 480 while it reads none).
DeviceCaps DisplayCaps();
void SetScreenSizeSource(std::function<QSize()> screenSize);

// A context for a device other than the display (a printer's page), with the
// caps given. It draws nowhere until SetDeviceSurface gives it an image;
// `closed` runs when DeleteDC frees it.
HDC CreateDeviceDC(const DeviceCaps& caps, std::function<void()> closed);
// Points a device context at `surface`, whose pixel (0, 0) is the device's
// point `origin` (one band of a page); nullptr draws nowhere. FALSE for a
// context not made by CreateDeviceDC.
BOOL SetDeviceSurface(HDC dc, QImage* surface, QPoint origin);
// Has `want` called when a device context without a surface is drawn into,
// so that it can give the context one (a page drawn without bands); nullptr
// stops that. FALSE for a context not made by CreateDeviceDC.
BOOL SetDeviceSurfaceWanted(HDC dc, std::function<void()> want);
// Who opens the devices CreateDC names other than "DISPLAY" (the printer
// layer); it returns 0 to refuse.
using DeviceOpener = std::function<HDC(LPCSTR driver, LPCSTR device, LPCSTR output)>;
void SetDeviceOpener(DeviceOpener opener);

// The region of a region handle, empty for a bad handle.
QRegion RegionOf(HRGN region);

// A bitmap's pixels as RGB32 (monochrome bitmaps as black and white); a null
// image for a bad handle.
QImage BitmapImage(HBITMAP bitmap);
// A new colour bitmap (8 bits reported, as the display's) holding `image`;
// 0 for a null image.
HBITMAP CreateBitmapFromImage(const QImage& image);

} // namespace platform::gdi
