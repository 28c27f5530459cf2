#pragma once
// How a picture goes onto the desktop's clipboard.
#include <QByteArray>
#include <QImage>

namespace platform::qt {

// The picture in a file format Qt writes ("PNG", "BMP"), or nothing.
QByteArray Encoded(const QImage& picture, const char* format);

} // namespace platform::qt
