// The desktop's clipboard through QClipboard: under X11 and Wayland alike,
// other programs see what we offer and we read what they offer.
#include "platform/qt/clipboard_desktop.h"
#include "platform/qt/driver.h"
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform::qt {

QByteArray Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, format) ? bytes : QByteArray();
}

void QtDriver::ClearClipboard() {
    QGuiApplication::clipboard()->clear();
}

bool QtDriver::OfferClipboardPicture(const QImage& picture) {
    const QByteArray png = Encoded(picture, "PNG"), bmp = Encoded(picture, "BMP");
    if (png.isEmpty() || bmp.isEmpty()) return false;
    auto* data = new QMimeData;
    data->setData("image/png", png);
    data->setData("image/bmp", bmp);
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

QImage QtDriver::ClipboardPicture() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return QImage();
    // Lossless formats first, then whatever else is offered as a picture.
    QStringList formats{"image/png", "image/bmp"};
    for (const QString& format : data->formats())
        if (format.startsWith("image/") && !formats.contains(format)) formats << format;
    for (const QString& format : formats) {
        if (!data->hasFormat(format)) continue;
        const QImage picture = QImage::fromData(data->data(format));
        if (!picture.isNull()) return picture;
    }
    if (data->hasImage()) return qvariant_cast<QImage>(data->imageData());
    return QImage();
}

} // namespace platform::qt
