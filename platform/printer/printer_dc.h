#pragma once
// One printer device context: its job, its pages and the bands it hands out.
#include "platform/printer/page_output.h"
#include "platform/printer/printer.h"
#include <QImage>
#include <memory>

namespace platform::printer {

class PrinterDC {
  public:
    PrinterDC(HDC dc, std::unique_ptr<PageOutput> output);
    ~PrinterDC();

    int SetAbortProc(ABORTPROC proc);
    int StartDoc(const std::string& title);
    int NextBand(RECT* band);
    int BandInfo(BANDINFOSTRUCT* info) const;
    int NewFrame();
    int EndDoc();

  private:
    enum class Doc { None, Open, GivenUp };

    bool GoOn();
    void GiveUp();
    int Send(const QImage& image, QPoint origin);
    QPoint BandOrigin() const;
    int EndPage();
    void WantPage(bool want);

    HDC dc_;
    std::unique_ptr<PageOutput> output_;
    PageFormat format_;
    int stripRows_, bandColumns_;
    ABORTPROC abort_ = nullptr;
    Doc doc_ = Doc::None;
    int page_ = 0;       // pages ended in this job
    int outputPage_ = 0; // the output's current page
    bool banding_ = false;
    int nextBandLeft_ = 0;
    RECT bandRect_{};
    QImage band_;      // the band handed out, while banding
    QImage pageImage_; // the whole page, drawn without bands
};

} // namespace platform::printer
