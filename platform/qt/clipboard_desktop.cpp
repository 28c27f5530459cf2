// The desktop's clipboard through QClipboard: under X11 and Wayland alike,
// other programs see what we offer and we read what they offer.
#include "platform/qt/driver.h"
#include "platform/user/seam.h"
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform::qt {
namespace {

QByteArray Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, format) ? bytes : QByteArray();
}

} // namespace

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

namespace seam = platform::seam;

void seam::PutOnClipboard(const std::string& mimeType, const std::string& bytes) {
    if (mimeType.empty()) {
        QGuiApplication::clipboard()->clear();
        return;
    }
    auto* data = new QMimeData;
    data->setData(QString::fromStdString(mimeType),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

void seam::PutPictureOnClipboard(const Surface& picture, const std::string& format) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.setPixel(x, y, 0xFF000000u | picture.at(x, y));
    const QByteArray bytes = platform::qt::Encoded(image, format.c_str());
    PutOnClipboard("image/" + QString::fromStdString(format).toLower().toStdString(),
                   bytes.toStdString());
}

seam::Surface seam::ClipboardPicture(const std::string& mimeType) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromStdString(mimeType);
    if (!data || !data->hasFormat(type)) return Surface{};
    const QImage image = QImage::fromData(data->data(type)).convertToFormat(QImage::Format_RGB32);
    Surface picture{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            picture.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
    return picture;
}
