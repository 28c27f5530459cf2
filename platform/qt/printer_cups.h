#pragma once
// What the driver asks of CUPS for a queue: its default page and resolution,
// and the submission of a finished job.
#include <optional>
#include <string>

namespace platform::qt {

// The queue's default medium in points, with its unprintable margins, and the
// queue's default resolution in dots per inch.
struct QueueMedium {
    double width = 0, height = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    int dpiX = 0, dpiY = 0;
};
std::optional<QueueMedium> MediumOf(const std::string& queue);

// Hands the PDF file open at `fd` to the queue as one job; false if CUPS
// refuses it.
bool SubmitPdf(const std::string& queue, int fd, const std::string& title);

} // namespace platform::qt
