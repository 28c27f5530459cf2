#include "platform/printer/printer_dc.h"
#include "platform/gdi/surface.h"
#include <algorithm>
#include <numeric>

namespace platform::printer {

namespace {

// The most bytes one band image holds, so that a large page never needs a
// whole-page image.
constexpr long kBandBytes = 16L << 20;
constexpr int kStripRowsMin = 32;

// Rows that make a whole number of points at `dpi`, so that every piece of a
// page starts on a printer pixel once the page is described in points.
int PointRows(int dpi) {
    return dpi / std::gcd(dpi, 72);
}

// The widest band a page `height` rows high may have: a multiple of every
// whole number up to the largest whose common multiple still fits, so that a
// picture scaled across by any of them meets each band edge on one of its own
// columns.
int BandColumns(int width, int height) {
    const long columnBytes = 4L * std::max(1, height);
    const long most = std::max(1L, kBandBytes / columnBytes);
    long step = 1;
    for (long n = 2;; ++n) {
        const long next = std::lcm(step, n);
        if (next > most) break;
        step = next;
    }
    return static_cast<int>(std::min<long>(std::max(1, width), step * (most / step)));
}

bool AllWhite(const QImage& image, int top, int rows) {
    for (int y = top; y < top + rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) return false;
    }
    return true;
}

} // namespace

PrinterDC::PrinterDC(HDC dc, std::unique_ptr<PageOutput> output)
    : dc_(dc), output_(std::move(output)), format_(output_->Format()) {
    const int unit = PointRows(std::max(1, format_.dpiY));
    stripRows_ = unit * ((kStripRowsMin + unit - 1) / unit);
    // Bands the page's full height, so that no band edge ever cuts through the
    // rows of a scaled picture.
    bandColumns_ = BandColumns(format_.width, format_.height);
    WantPage(true);
}

PrinterDC::~PrinterDC() {
    if (doc_ == Doc::Open) output_->Abandon();
}

int PrinterDC::SetAbortProc(ABORTPROC proc) {
    abort_ = proc;
    return 1;
}

int PrinterDC::StartDoc(const std::string& title) {
    if (doc_ != Doc::None || !output_->Begin(title)) return SP_ERROR;
    doc_ = Doc::Open;
    page_ = outputPage_ = 0;
    return 1;
}

int PrinterDC::NextBand(RECT* band) {
    if (doc_ != Doc::Open || !band) return SP_ERROR;
    if (!banding_) {
        // what was drawn before the first band is not on the page
        banding_ = true;
        nextBandLeft_ = 0;
        WantPage(false);
        pageImage_ = QImage();
    } else {
        const int sent = Send(band_, BandOrigin());
        if (sent < 0) return sent;
    }
    if (!GoOn()) return SP_APPABORT;
    if (nextBandLeft_ >= format_.width) {
        *band = bandRect_ = RECT{};
        banding_ = false;
        return EndPage();
    }
    const int columns = std::min(bandColumns_, format_.width - nextBandLeft_);
    band_ = QImage(columns, format_.height, QImage::Format_RGB32);
    band_.fill(Qt::white);
    gdi::SetDeviceSurface(dc_, &band_, QPoint(nextBandLeft_, 0));
    bandRect_ =
        RECT{static_cast<short>(nextBandLeft_), 0, static_cast<short>(nextBandLeft_ + columns),
             static_cast<short>(format_.height)};
    *band = bandRect_;
    nextBandLeft_ += columns;
    return 1;
}

int PrinterDC::BandInfo(BANDINFOSTRUCT* info) const {
    if (!info) return SP_ERROR;
    info->fGraphicsFlag = TRUE;
    info->fTextFlag = TRUE;
    info->rcGraphics = banding_ ? bandRect_
                                : RECT{0, 0, static_cast<short>(format_.width),
                                       static_cast<short>(format_.height)};
    return 1;
}

int PrinterDC::NewFrame() {
    if (doc_ != Doc::Open) return SP_ERROR;
    if (banding_) {
        // a page ended in the middle of its bands keeps the bands sent
        const int sent = Send(band_, BandOrigin());
        if (sent < 0) return sent;
        banding_ = false;
    } else if (!pageImage_.isNull()) {
        const int sent = Send(pageImage_, QPoint());
        if (sent < 0) return sent;
    }
    if (!GoOn()) return SP_APPABORT;
    return EndPage();
}

int PrinterDC::EndDoc() {
    if (doc_ != Doc::Open) return SP_ERROR;
    if (banding_ || !pageImage_.isNull()) {
        const int ended = NewFrame();
        if (ended < 0) return ended;
    }
    // pages that ended blank still come out
    for (; outputPage_ < page_ - 1; ++outputPage_)
        if (!output_->NextPage()) {
            GiveUp();
            return SP_ERROR;
        }
    doc_ = Doc::None;
    // a queue that keeps the job waiting still lets the user cancel it
    return output_->Finish([this] { return !abort_ || abort_(dc_, 0); }) ? 1 : SP_ERROR;
}

bool PrinterDC::GoOn() {
    if (!abort_ || abort_(dc_, 0)) return doc_ == Doc::Open;
    GiveUp();
    return false;
}

void PrinterDC::GiveUp() {
    if (doc_ == Doc::Open) output_->Abandon();
    doc_ = Doc::GivenUp;
    banding_ = false;
    gdi::SetDeviceSurface(dc_, nullptr, QPoint());
    WantPage(false);
    band_ = pageImage_ = QImage();
}

// Sends the image's rows as one piece of the page per strip, asking the abort
// procedure after each; blank strips need no paper.
int PrinterDC::Send(const QImage& image, QPoint origin) {
    for (int y = 0; y < image.height(); y += stripRows_) {
        const int rows = std::min(stripRows_, image.height() - y);
        if (!AllWhite(image, y, rows)) {
            for (; outputPage_ < page_; ++outputPage_)
                if (!output_->NextPage()) {
                    GiveUp();
                    return SP_ERROR;
                }
            if (!output_->Put(image.copy(0, y, image.width(), rows), origin + QPoint(0, y))) {
                GiveUp();
                return SP_ERROR;
            }
        }
        if (!GoOn()) return SP_APPABORT;
    }
    return 1;
}

QPoint PrinterDC::BandOrigin() const {
    return QPoint(bandRect_.left, bandRect_.top);
}

int PrinterDC::EndPage() {
    ++page_;
    gdi::SetDeviceSurface(dc_, nullptr, QPoint());
    band_ = pageImage_ = QImage();
    WantPage(true);
    return 1;
}

// Outside the bands, the first drawing of a page gets it a whole page.
void PrinterDC::WantPage(bool want) {
    if (!want) {
        gdi::SetDeviceSurfaceWanted(dc_, nullptr);
        return;
    }
    gdi::SetDeviceSurfaceWanted(dc_, [this] {
        pageImage_ = QImage(format_.width, format_.height, QImage::Format_RGB32);
        pageImage_.fill(Qt::white);
        gdi::SetDeviceSurface(dc_, &pageImage_, QPoint());
    });
}

} // namespace platform::printer
