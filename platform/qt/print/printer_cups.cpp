#include "platform/qt/print/printer_cups.h"
#include <QCoreApplication>
#include <chrono>
#include <cups/cups.h>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::qt {

namespace {

// The resolution a queue prints at when it names none.
constexpr int kDefaultDpi = 300;
// cups_size_t measures in hundredths of a millimetre.
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;
// A server that takes longer to accept a connection, or to answer, is taken
// for one that does not answer at all.
constexpr int kConnectMs = 3000;
constexpr double kAnswerSeconds = 3;
// The longest a question about queues may take, however many requests and
// reconnections libcups makes of it.
constexpr auto kQuestionTime = std::chrono::seconds(4);
// A place no server listens at, which refuses a connection at once.
constexpr char kNoServer[] = "/dev/null";
// How often a waiting thread looks up from its waiting.
constexpr auto kWaitStep = std::chrono::milliseconds(10);

// The server as the calling thread knows it: libcups keeps it per thread.
struct Server {
    std::string host;
    int port;
    http_encryption_t encryption;
};

// The calling thread's server while it is kept away from others' calls.
thread_local std::optional<Server> keptAway;
thread_local int keepingAway = 0;

Server ThisThreadsServer() {
    return keptAway ? *keptAway : Server{cupsServer(), ippPort(), cupsEncryption()};
}

// One call's connection, which the calling thread may cut while the call
// waits on it.
struct Line {
    std::mutex mutex;
    http_t* http = nullptr;
    int cancel = 0;
    bool cut = false;

    void Cut() {
        std::lock_guard lock(mutex);
        cut = true;
        cancel = 1;
        if (http) httpShutdown(http);
    }
};

// Runs `call` on a thread of its own with a connection of its own to the
// server; `waiting` runs meanwhile. `givenUp` when there is no connection or
// `waiting` gives up.
template <typename Result>
Result OffThread(Result givenUp, std::function<Result(http_t*)> call, const Waiting& waiting) {
    const Server server = ThisThreadsServer();
    auto line = std::make_shared<Line>();
    auto done = std::make_shared<std::promise<Result>>();
    std::future<Result> result = done->get_future();
    std::thread([server, line, done, call = std::move(call), givenUp] {
        http_t* http = httpConnect2(server.host.c_str(), server.port, nullptr, AF_UNSPEC,
                                    server.encryption, 1, kConnectMs, &line->cancel);
        if (http)
            httpSetTimeout(
                http, kAnswerSeconds, [](http_t*, void*) { return 0; }, nullptr);
        {
            std::lock_guard lock(line->mutex);
            if (line->cut) httpClose(std::exchange(http, nullptr));
            line->http = http;
        }
        Result answer = http ? call(http) : givenUp;
        {
            std::lock_guard lock(line->mutex);
            line->http = nullptr;
        }
        httpClose(http);
        done->set_value(std::move(answer));
    }).detach();
    while (result.wait_for(kWaitStep) != std::future_status::ready)
        if (!waiting()) {
            // the thread ends on its own once its connection is cut
            line->Cut();
            return givenUp;
        }
    return result.get();
}

struct Destinations {
    cups_dest_t* list = nullptr;
    int count = 0;
    explicit Destinations(http_t* http) { count = cupsGetDests2(http, &list); }
    ~Destinations() { cupsFreeDests(count, list); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;
};

printer::Queue QueueOf(const cups_dest_t& dest) {
    const char* device = cupsGetOption("device-uri", dest.num_options, dest.options);
    return {dest.name, device && *device ? device : "CUPS:"};
}

int Dpi(int value, ipp_res_t unit) {
    return unit == IPP_RES_PER_CM ? static_cast<int>(value * 2.54 + 0.5) : value;
}

std::optional<QueueMedium> AskMedium(http_t* http, const std::string& queue) {
    Destinations dests(http);
    cups_dest_t* dest = cupsGetDest(queue.c_str(), nullptr, dests.count, dests.list);
    if (!dest) return std::nullopt;
    std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info(cupsCopyDestInfo(http, dest),
                                                                cupsFreeDestInfo);
    if (!info) return std::nullopt;
    QueueMedium medium;
    cups_size_t size;
    if (cupsGetDestMediaDefault(http, dest, info.get(), 0, &size)) {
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
            cupsFindDestDefault(http, dest, info.get(), "printer-resolution")) {
        ipp_res_t unit;
        int y = 0;
        const int x = ippGetResolution(resolution, 0, &y, &unit);
        if (x > 0 && y > 0) {
            medium.dpiX = Dpi(x, unit);
            medium.dpiY = Dpi(y, unit);
        }
    }
    return medium;
}

// A descriptor of a call's own, closed when the call is over.
struct OwnFile {
    int fd;
    explicit OwnFile(int shared) : fd(dup(shared)) {}
    ~OwnFile() {
        if (fd >= 0) close(fd);
    }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;
};

// One Print-Job request with the whole file: the server makes no job of a
// request that does not arrive whole.
bool Submit(http_t* http, const std::string& queue, int fd, const std::string& title) {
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
    ipp_t* response = cupsDoIORequest(http, request, resource.c_str(), fd, -1);
    const bool accepted = response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    return accepted;
}

// Runs the window system's events while a question is asked, and gives the
// question up once it has taken too long.
bool RunEventsWithin(std::chrono::steady_clock::time_point until) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return std::chrono::steady_clock::now() < until;
}

template <typename Result> Result Ask(Result givenUp, std::function<Result(http_t*)> question) {
    const auto until = std::chrono::steady_clock::now() + kQuestionTime;
    return OffThread<Result>(std::move(givenUp), std::move(question),
                             [until] { return RunEventsWithin(until); });
}

} // namespace

std::optional<QueueMedium> MediumOf(const std::string& queue) {
    return Ask<std::optional<QueueMedium>>(
        std::nullopt, [queue](http_t* http) { return AskMedium(http, queue); });
}

bool SubmitPdf(const std::string& queue, int fd, const std::string& title, const Waiting& waiting) {
    // read from the start by the call, whatever becomes of ours meanwhile
    auto own = std::make_shared<OwnFile>(fd);
    if (own->fd < 0 || lseek(own->fd, 0, SEEK_SET) != 0) return false;
    return OffThread<bool>(
        false, [queue, own, title](http_t* http) { return Submit(http, queue, own->fd, title); },
        waiting);
}

bool CupsAnswers() {
    return Ask<bool>(false, [](http_t* http) {
        ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
        ippDelete(response);
        return response != nullptr;
    });
}

CupsServerKeptAway::CupsServerKeptAway() {
    if (keepingAway++ > 0) return;
    keptAway = ThisThreadsServer();
    cupsSetServer(kNoServer);
}

CupsServerKeptAway::~CupsServerKeptAway() {
    if (--keepingAway > 0) return;
    cupsSetServer(keptAway->host.c_str());
    ippSetPort(keptAway->port);
    cupsSetEncryption(keptAway->encryption);
    keptAway.reset();
}

std::optional<printer::Queue> CupsDefaultQueue() {
    return Ask<std::optional<printer::Queue>>(
        std::nullopt, [](http_t* http) -> std::optional<printer::Queue> {
            Destinations dests(http);
            const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, dests.count, dests.list);
            if (!dest) return std::nullopt;
            return QueueOf(*dest);
        });
}

std::vector<printer::Queue> CupsQueues() {
    return Ask<std::vector<printer::Queue>>({}, [](http_t* http) {
        Destinations dests(http);
        std::vector<printer::Queue> queues;
        for (int i = 0; i < dests.count; ++i)
            if (!dests.list[i].instance) queues.push_back(QueueOf(dests.list[i]));
        return queues;
    });
}

} // namespace platform::qt
