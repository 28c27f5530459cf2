#pragma once
// Where printed pages go: a CUPS queue or a PDF file. The printer contexts
// decide what a page holds and when it is sent; an output only puts finished
// pieces of it on paper, and lives in the driver (platform/qt/printer_*.cpp).
#include <QImage>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::printer {

// The printable page in printer pixels and the printer's dots per inch.
struct PageFormat {
    int width = 0, height = 0;
    int dpiX = 0, dpiY = 0;
};

class PageOutput {
  public:
    virtual ~PageOutput() = default;
    virtual PageFormat Format() const = 0;
    // Opens the job; false if the device cannot take it.
    virtual bool Begin(const std::string& title) = 0;
    // Puts `piece` on the current page with its top-left pixel at the
    // printable page's point `at`.
    virtual bool Put(const QImage& piece, QPoint at) = 0;
    // Ends the current page and starts the next.
    virtual bool NextPage() = 0;
    // Completes the job: a queue's job is submitted, a file takes the place
    // of the old one. False if any write failed or the queue refused the job.
    // While it waits for the queue it asks `goOn`, and gives the job up when
    // that returns false.
    virtual bool Finish(const std::function<bool()>& goOn) = 0;
    // Gives the job up: nothing reaches the queue, an old file stays whole.
    virtual void Abandon() = 0;
};

// A CUPS destination as the settings entry names it.
struct Queue {
    std::string name;
    std::string port; // the queue's device, for the settings entry
};

// Asked of the window system's driver: the CUPS default destination, every
// destination, and an output for either kind of device (nullptr if the device
// cannot be opened).
std::optional<Queue> DefaultQueue();
std::vector<Queue> Queues();
std::unique_ptr<PageOutput> OpenQueueOutput(const std::string& queue);
std::unique_ptr<PageOutput> OpenPdfOutput(const std::string& path);

} // namespace platform::printer
