// The outputs are the window system's: the driver carries them out.
#include "platform/printer/page_output.h"
#include "platform/user/driver.h"

namespace platform::printer {

std::optional<Queue> DefaultQueue() {
    return user::driver().DefaultQueue();
}

std::vector<Queue> Queues() {
    return user::driver().Queues();
}

std::unique_ptr<PageOutput> OpenQueueOutput(const std::string& queue) {
    return user::driver().OpenQueueOutput(queue);
}

std::unique_ptr<PageOutput> OpenPdfOutput(const std::string& path) {
    return user::driver().OpenPdfOutput(path);
}

} // namespace platform::printer
