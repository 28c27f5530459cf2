#pragma once
// What the driver asks of CUPS for a queue: its default page and resolution,
// and the submission of a finished job.
//
// Every call asks the server over a connection of its own on a thread of its
// own, and gives up when the server leaves it a few seconds without an
// answer. A question about queues runs the window system's events meanwhile,
// so the program's windows are shown and repainted, and is given up after a
// few seconds in all; a submission runs `waiting` instead, and is given up
// at once when that returns false.
#include <functional>
#include <optional>
#include <string>

namespace platform::qt {

using Waiting = std::function<bool()>;

// The queue's default medium in points, with its unprintable margins, and the
// queue's default resolution in dots per inch.
struct QueueMedium {
    double width = 0, height = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    int dpiX = 0, dpiY = 0;
};
std::optional<QueueMedium> MediumOf(const std::string& queue);

// Hands the PDF file open at `fd` to the queue as one job; false if CUPS
// refuses it, does not answer, or the call was given up.
bool SubmitPdf(const std::string& queue, int fd, const std::string& title, const Waiting& waiting);

} // namespace platform::qt
