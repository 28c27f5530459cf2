#include "platform/kernel/files.h"
#include "platform/printer/page_output.h"
#include "platform/qt/driver.h"
#include "platform/qt/print_module.h"
#include <QDir>
#include <QIODevice>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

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

// Where the bytes of a PDF go. Nothing is where it belongs until Complete.
class PdfFile {
  public:
    virtual ~PdfFile() = default;
    virtual bool Open() = 0;
    // False when the bytes did not all reach the disk.
    virtual bool Write(const char* data, qint64 size) = 0;
    // The whole file written: put where it belongs; false if that failed or
    // `waiting` gave it up.
    virtual bool Complete(const std::string& title, const Waiting& waiting) = 0;
    // Nothing of the file stays; what was there before is untouched.
    virtual void GiveUp() = 0;
};

// A file the user named, made as every created file of the layer is: written
// beside the old one, which it replaces only when complete.
class SavedPdf final : public PdfFile {
  public:
    explicit SavedPdf(std::string path) : path_(std::move(path)) {}
    ~SavedPdf() override { GiveUp(); }

    bool Open() override {
        OFSTRUCT of{};
        file_ = OpenFile(path_.c_str(), &of, OF_CREATE);
        return file_ != HFILE_ERROR;
    }
    bool Write(const char* data, qint64 size) override {
        constexpr qint64 kMost = 0xFFFE;
        for (qint64 done = 0; done < size;) {
            const auto count = static_cast<UINT>(std::min(kMost, size - done));
            if (_lwrite(file_, data + done, count) != count) return false;
            done += count;
        }
        return true;
    }
    bool Complete(const std::string&, const Waiting&) override {
        const HFILE file = std::exchange(file_, HFILE_ERROR);
        return _lclose(file) == 0;
    }
    void GiveUp() override {
        if (file_ == HFILE_ERROR) return;
        // closed as a file whose write failed: the new one is dropped
        if (OpenedFile* opened = Files().Find(file_)) opened->writeFailed = true;
        _lclose(std::exchange(file_, HFILE_ERROR));
    }

  private:
    std::string path_;
    HFILE file_ = HFILE_ERROR;
};

// A queue's job, spooled in the temporary folder under no name at all, so
// that it goes with the process whatever ends it; handed to CUPS when
// complete.
class QueueSpool final : public PdfFile {
  public:
    explicit QueueSpool(std::string queue) : queue_(std::move(queue)) {}
    ~QueueSpool() override { GiveUp(); }

    bool Open() override {
        std::string name = (QDir::tempPath() + "/kavelo-job-XXXXXX.pdf").toStdString();
        fd_ = mkostemps(name.data(), 4, O_CLOEXEC);
        if (fd_ < 0) return false;
        unlink(name.c_str());
        return true;
    }
    bool Write(const char* data, qint64 size) override {
        for (qint64 done = 0; done < size;) {
            const ssize_t n = write(fd_, data + done, static_cast<size_t>(size - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += n;
        }
        return true;
    }
    bool Complete(const std::string& title, const Waiting& waiting) override {
        PrintModule* module = Printing().module;
        const bool submitted = module && module->SubmitPdf(queue_, fd_, title, waiting);
        GiveUp();
        return submitted;
    }
    void GiveUp() override {
        if (fd_ >= 0) close(std::exchange(fd_, -1));
    }

  private:
    std::string queue_;
    int fd_ = -1;
};

// The PDF writer's output: every write checked, the first that fails taken
// as the end of the file.
class PdfSink final : public QIODevice {
  public:
    explicit PdfSink(PdfFile& file) : file_(file) {}
    bool Failed() const { return failed_; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failed_ || !file_.Write(data, size)) {
            failed_ = true;
            return -1;
        }
        return size;
    }

  private:
    PdfFile& file_;
    bool failed_ = false;
};

// Pages written as a PDF file through Qt's PDF writer.
class PdfPages : public printer::PageOutput {
  public:
    PdfPages(std::unique_ptr<PdfFile> file, const QPageLayout& layout, int dpi)
        : file_(std::move(file)), sink_(*file_), writer_(&sink_) {
        writer_.setResolution(dpi);
        writer_.setPageLayout(layout);
        format_ = {writer_.width(), writer_.height(), dpi, dpi};
    }
    ~PdfPages() override { Abandon(); }

    printer::PageFormat Format() const override { return format_; }

    bool Begin(const std::string& title) override {
        title_ = title;
        writer_.setTitle(QString::fromStdString(title));
        // a disk that is full already shows at the end of the job, as every
        // later failed write does
        return file_->Open() && sink_.open(QIODevice::WriteOnly) && painter_.begin(&writer_);
    }

    bool Put(const QImage& piece, QPoint at) override {
        if (!painter_.isActive()) return false;
        // a black-and-white piece goes out at one bit a pixel, exactly; Qt
        // would store any other as a JPEG
        painter_.drawImage(at, BlackAndWhite(piece) ? OneBit(piece) : piece);
        return Written();
    }

    bool NextPage() override { return painter_.isActive() && writer_.newPage() && Written(); }

    bool Finish(const std::function<bool()>& goOn) override {
        if (!painter_.isActive()) return false;
        if (!painter_.end() || !Written()) {
            Abandon();
            return false;
        }
        sink_.close();
        return file_->Complete(title_, goOn);
    }

    void Abandon() override {
        if (painter_.isActive()) painter_.end();
        sink_.close();
        file_->GiveUp();
    }

  private:
    bool Written() const { return !sink_.Failed(); }

    std::unique_ptr<PdfFile> file_;
    PdfSink sink_;
    QPdfWriter writer_;
    QPainter painter_;
    std::string title_;
    printer::PageFormat format_;
};

QPageLayout LayoutOf(const QueueMedium& medium) {
    const QPageSize size(QSizeF(medium.width, medium.height), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait,
                       QMarginsF(medium.left, medium.top, medium.right, medium.bottom),
                       QPageLayout::Point);
}

} // namespace

std::unique_ptr<printer::PageOutput> QtDriver::OpenQueueOutput(const std::string& queue) {
    PrintModule* module = Printing().module;
    const std::optional<QueueMedium> medium = module ? module->MediumOf(queue) : std::nullopt;
    if (!medium) return nullptr;
    return std::make_unique<PdfPages>(std::make_unique<QueueSpool>(queue), LayoutOf(*medium),
                                      medium->dpiY);
}

std::unique_ptr<printer::PageOutput> QtDriver::OpenPdfOutput(const std::string& path) {
    if (path.empty()) return nullptr;
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    const QPageLayout layout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                             QPageLayout::Portrait, QMarginsF());
    return std::make_unique<PdfPages>(std::make_unique<SavedPdf>(path), layout, kPdfDpi);
}

} // namespace platform::qt
