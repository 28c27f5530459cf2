/*
 * Asks CUPS for the queues and for one queue's default page and resolution, and hands it finished
 * PDF files. Each question fetches the destination list afresh into a guard that frees it on
 * return, so nothing is remembered between calls. A submission needs no list: it builds the print
 * request itself and sends the open file with it.
 */
#include "platform/qt/printer_cups.h"
#include "platform/printer/page_output.h"
#include "platform/qt/driver.h"
#include <cups/cups.h>
#include <memory>
#include <unistd.h>

namespace platform::qt {

namespace {

// The resolution a queue prints at when it names none.
constexpr int kDefaultDpi = 300;
// cups_size_t measures in hundredths of a millimetre.
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;

// Owns the list for one call. What cupsGetDest returns points into it, so results are copied out
// before the guard goes; a copy of the guard would free the list twice.
struct Destinations {
    cups_dest_t* list = nullptr;
    int count = 0;
    Destinations() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &list); }
    ~Destinations() { cupsFreeDests(count, list); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;
};

printer::Queue QueueOf(const cups_dest_t& dest) {
    const char* device = cupsGetOption("device-uri", dest.num_options, dest.options);
    // An absent and an empty device-uri both become "CUPS:", so this field is not left empty.
    return {dest.name, device && *device ? device : "CUPS:"};
}

int Dpi(int value, ipp_res_t unit) {
    // Adding 0.5 rounds to the nearest: 118 dots per centimetre give 299.72 + 0.5, cut to 300.
    return unit == IPP_RES_PER_CM ? static_cast<int>(value * 2.54 + 0.5) : value;
}

} // namespace

std::optional<QueueMedium> MediumOf(const std::string& queue) {
    Destinations dests;
    cups_dest_t* dest = cupsGetDest(queue.c_str(), nullptr, dests.count, dests.list);
    if (!dest) return std::nullopt;
    std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info(
        cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest), cupsFreeDestInfo);
    if (!info) return std::nullopt;
    QueueMedium medium;
    cups_size_t size;
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info.get(), 0, &size)) {
        // A4 is 21000 wide in CUPS units, which gives about 595.3 points.
        medium.width = size.width * kPointsPerHundredthMm;
        medium.height = size.length * kPointsPerHundredthMm;
        medium.left = size.left * kPointsPerHundredthMm;
        medium.top = size.top * kPointsPerHundredthMm;
        medium.right = size.right * kPointsPerHundredthMm;
        medium.bottom = size.bottom * kPointsPerHundredthMm;
    } else {
        medium.width = 612; // US Letter, the CUPS default medium
        medium.height = 792;
    }
    medium.dpiX = medium.dpiY = kDefaultDpi;
    if (ipp_attribute_t* resolution =
            cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info.get(), "printer-resolution")) {
        ipp_res_t unit;
        int y = 0;
        const int x = ippGetResolution(resolution, 0, &y, &unit);
        // Both directions are taken or neither, so a half-filled answer leaves the default in
        // place.
        if (x > 0 && y > 0) {
            medium.dpiX = Dpi(x, unit);
            medium.dpiY = Dpi(y, unit);
        }
    }
    return medium;
}

// One Print-Job request with the whole file: the server makes no job of a
// request that does not arrive whole.
bool SubmitPdf(const std::string& queue, int fd, const std::string& title) {
    // Writing the file left its offset at the end; without the rewind CUPS would read no bytes.
    if (lseek(fd, 0, SEEK_SET) != 0) return false;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 CUPS_FORMAT_PDF);
    const std::string resource = "/printers/" + queue;
    // cupsDoIORequest frees the request itself, so only the response is deleted below. The -1
    // means that no output file is wanted.
    ipp_t* response = cupsDoIORequest(CUPS_HTTP_DEFAULT, request, resource.c_str(), fd, -1);
    const bool accepted = response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    return accepted;
}

std::optional<printer::Queue> QtDriver::DefaultQueue() const {
    Destinations dests;
    const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, dests.count, dests.list);
    if (!dest) return std::nullopt;
    return QueueOf(*dest);
}

std::vector<printer::Queue> QtDriver::Queues() const {
    Destinations dests;
    std::vector<printer::Queue> queues;
    // An entry with an instance is another set of options for a queue, so skipping it lists the
    // queue itself once.
    for (int i = 0; i < dests.count; ++i)
        if (!dests.list[i].instance) queues.push_back(QueueOf(dests.list[i]));
    return queues;
}

} // namespace platform::qt
