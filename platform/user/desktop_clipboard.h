#pragma once
// What the clipboard asks of the desktop's clipboard. The window layer keeps
// who has it open and which bitmaps it owns; the driver moves the pictures.
#include <QImage>

namespace platform::user {

// Empties the desktop's clipboard for every program.
void ClearDesktopClipboard();
// Puts the picture on the desktop's clipboard as image/png and image/bmp;
// FALSE when it could not be encoded.
bool OfferDesktopPicture(const QImage& picture);
// The picture on the desktop's clipboard in any format Qt reads, or a null
// image when there is none.
QImage DesktopPicture();

} // namespace platform::user
