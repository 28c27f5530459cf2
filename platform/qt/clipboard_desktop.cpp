// The desktop's clipboard through QClipboard: under X11 and Wayland alike,
// other programs see what we offer and we read what they offer.
#include "platform/qt/clipboard_desktop.h"
#include "platform/qt/driver.h"
#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

namespace platform::qt {
namespace {

// How long a paste may wait for the clipboard's owner, all questions together.
constexpr qint64 kClipboardWaitMs = 5000;

} // namespace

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
    // On X11 each of Qt's calls asks the owner again and waits up to five
    // seconds for an answer that may never come. So the owner is asked for
    // its list of formats once, then for one picture after another until one
    // reads, and once the time is up no more.
    QElapsedTimer clock;
    clock.start();
    const QStringList offered = data->formats();
    // Lossless formats first, then whatever else is offered as a picture.
    QStringList formats;
    for (const QString& format : {QStringLiteral("image/png"), QStringLiteral("image/bmp")})
        if (offered.contains(format)) formats << format;
    for (const QString& format : offered)
        if (format.startsWith("image/") && !formats.contains(format)) formats << format;
    for (const QString& format : formats) {
        if (clock.hasExpired(kClipboardWaitMs)) break;
        const QImage picture = QImage::fromData(data->data(format));
        if (!picture.isNull()) return picture;
    }
    return QImage();
}

} // namespace platform::qt
