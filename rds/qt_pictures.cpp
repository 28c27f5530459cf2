/*
 * Reads image files into a depth picture's greys and writes a 1-bit picture as PNG, both through
 * Qt. Reading refuses an oversized picture by its announced size before decoding and again by its
 * decoded size, then copies 8-bit grey rows as they are or converts other formats in bands. For
 * writing, the caller checks Made, fills the rows through their pointers and calls WriteTo when
 * they are complete.
 */
#include "rds/qt_pictures.h"
#include "generator/row_form.h"
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

namespace {

// Qt finds its image plugins through an application object; one without a display will do.
void StartQt() {
    if (QCoreApplication::instance()) return;
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "kavelo-rds";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

} // namespace

bool ReadQtPicture(const std::string& path, DepthPicture* picture, std::string* error) {
    StartQt();
    // A picture up to the largest size, decoded at 4 bytes a pixel.
    QImageReader::setAllocationLimit(0);
    QImageReader reader(QString::fromLocal8Bit(path.c_str()));
    const QSize announced = reader.size();
    // A size the reader cannot tell in advance is (-1, -1) and passes here; the check after
    // decoding covers it.
    if (announced.width() > kLargestSide || announced.height() > kLargestSide) {
        *error = TooLarge(announced.width(), announced.height());
        return false;
    }
    if (!reader.canRead()) {
        *error = kNotAPicture;
        return false;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        *error = kNotAPicture;
        return false;
    }
    if (image.width() > kLargestSide || image.height() > kLargestSide) {
        *error = TooLarge(image.width(), image.height());
        return false;
    }
    const int width = image.width(), height = image.height();
    picture->width = short(width);
    picture->height = short(height);
    picture->greys.assign(std::size_t(width) * height, 0);
    if (image.format() == QImage::Format_Grayscale8) {
        // Row by row, since Qt may pad its lines to 4 bytes: a width of 5 takes 8 bytes there and
        // 5 in greys.
        for (int y = 0; y < height; ++y)
            std::copy_n(image.constScanLine(y), width,
                        picture->greys.data() + std::size_t(y) * width);
        return true;
    }
    // Colours as they are stored, alpha dropped, a band at a time.
    constexpr int kBand = 64;
    // A height of 150 goes in bands of 64, 64 and 22 rows.
    for (int top = 0; top < height; top += kBand) {
        const QImage band = image.copy(0, top, width, std::min(kBand, height - top))
                                .convertToFormat(QImage::Format_ARGB32);
        for (int k = 0; k < band.height(); ++k)
            FastestRowForm().readGreys32(
                band.constScanLine(k), picture->greys.data() + std::size_t(top + k) * width, width);
    }
    return true;
}

struct MonochromePicture::Image {
    QImage image;
    // Points into image's own buffer, so image must not be replaced or detached while rows are
    // written.
    BYTE* bits;
    std::size_t stride;
};

MonochromePicture::MonochromePicture(short width, short height) : image_(new Image) {
    image_->image = QImage(width, height, QImage::Format_Mono);
    image_->image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Taken once, so that no row's write has the picture check whether it is shared.
    image_->bits = image_->image.isNull() ? nullptr : image_->image.bits();
    image_->stride = std::size_t(image_->image.bytesPerLine());
}

// Defined here because unique_ptr can delete Image only where it is complete.
MonochromePicture::~MonochromePicture() = default;

bool MonochromePicture::Made() const {
    return image_->bits != nullptr;
}

// Needs Made() to be true and y within the height; neither is checked.
BYTE* MonochromePicture::Row(short y) {
    return image_->bits + std::size_t(y) * image_->stride;
}

bool MonochromePicture::WriteTo(int fd) {
    if (image_->image.isNull()) return false;
    QFile file;
    // The descriptor stays the caller's to close.
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
    QImageWriter writer(&file, "png");
    // The flush brings out a failed write of buffered bytes while it can still be returned.
    return writer.write(image_->image) && file.flush();
}
