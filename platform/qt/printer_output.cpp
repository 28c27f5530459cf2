#include "platform/printer/page_output.h"
#include "platform/qt/driver.h"
#include "platform/qt/printer_cups.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <functional>

namespace platform::qt {

namespace {

// The resolution of a PDF file: a page as fine as a common laser printer's.
constexpr int kPdfDpi = 300;

bool BlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFF;
            if (c != 0 && c != 0xFFFFFF) return false;
        }
    }
    return true;
}

// The image at one bit a pixel, 0 black and 1 white: the one table with
// which Qt writes a PDF image as bits rather than as a JPEG.
QImage OneBit(const QImage& image) {
    QImage bits(image.size(), QImage::Format_Mono);
    bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = bits.scanLine(y);
        std::fill(out, out + bits.bytesPerLine(), 0);
        for (int x = 0; x < image.width(); ++x)
            if (in[x] & 0xFFFFFF) out[x >> 3] |= 0x80 >> (x & 7);
    }
    return bits;
}

// Pages written as a PDF file through Qt's print support. `finished` runs
// once the file is complete (a queue submits it); the file is removed when
// the job is given up, or after `finished` when it was only a spool file.
class PdfPages : public printer::PageOutput {
  public:
    using Finished = std::function<bool(const std::string& title)>;

    PdfPages(const QString& path, const QPageLayout& layout, int dpi, Finished finished, bool spool)
        : path_(path), finished_(std::move(finished)), spool_(spool) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(path);
        printer_.setResolution(dpi);
        printer_.setPageLayout(layout);
        printer_.setFullPage(false);
        format_ = {printer_.width(), printer_.height(), dpi, dpi};
    }
    ~PdfPages() override {
        if (painter_.isActive())
            Abandon();
        else if (spool_)
            QFile::remove(path_);
    }

    printer::PageFormat Format() const override { return format_; }

    bool Begin(const std::string& title) override {
        title_ = title;
        printer_.setDocName(QString::fromStdString(title));
        return painter_.begin(&printer_);
    }

    bool Put(const QImage& piece, QPoint at) override {
        if (!painter_.isActive()) return false;
        // a black-and-white piece goes out at one bit a pixel, exactly; Qt
        // would store any other as a JPEG
        painter_.drawImage(at, BlackAndWhite(piece) ? OneBit(piece) : piece);
        return true;
    }

    bool NextPage() override { return painter_.isActive() && printer_.newPage(); }

    bool Finish() override {
        if (!painter_.isActive() || !painter_.end()) {
            QFile::remove(path_);
            return false;
        }
        const bool done = !finished_ || finished_(title_);
        if (spool_ || !done) QFile::remove(path_);
        return done;
    }

    void Abandon() override {
        if (painter_.isActive()) painter_.end();
        QFile::remove(path_);
    }

  private:
    QString path_;
    Finished finished_;
    bool spool_;
    std::string title_;
    QPrinter printer_{QPrinter::HighResolution};
    QPainter painter_;
    printer::PageFormat format_;
};

QPageLayout LayoutOf(const QueueMedium& medium) {
    const QPageSize size(QSizeF(medium.width, medium.height), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait,
                       QMarginsF(medium.left, medium.top, medium.right, medium.bottom),
                       QPageLayout::Point);
}

// A spool file of our own in the temporary folder, kept until it is handed on.
QString SpoolPath() {
    QTemporaryFile file(QDir::tempPath() + "/kavelo-job-XXXXXX.pdf");
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

} // namespace

std::unique_ptr<printer::PageOutput> QtDriver::OpenQueueOutput(const std::string& queue) {
    const std::optional<QueueMedium> medium = MediumOf(queue);
    if (!medium) return nullptr;
    const QString spool = SpoolPath();
    if (spool.isEmpty()) return nullptr;
    const std::string file = spool.toStdString();
    return std::make_unique<PdfPages>(
        spool, LayoutOf(*medium), medium->dpiY,
        [queue, file](const std::string& title) { return SubmitPdf(queue, file, title); }, true);
}

std::unique_ptr<printer::PageOutput> QtDriver::OpenPdfOutput(const std::string& path) {
    if (path.empty()) return nullptr;
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    const QPageLayout layout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                             QPageLayout::Portrait, QMarginsF());
    return std::make_unique<PdfPages>(QString::fromStdString(path), layout, kPdfDpi, nullptr,
                                      false);
}

} // namespace platform::qt
