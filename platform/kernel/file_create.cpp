#include "platform/kernel/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

// A name beside `target` that no file has yet, opened for writing.
UINT OpenNewBeside(const std::filesystem::path& target, OpenedFile& file) {
    const int fd = OpenTemporaryBeside(target, &file.temp);
    if (fd < 0) return OpenErrorCode(errno, true);
    file.fd = fd;
    file.target = target.string();
    return 0;
}

} // namespace

int OpenTemporaryBeside(const std::filesystem::path& target, std::string* temp) {
    static std::atomic<unsigned> serial = 0;
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // The target's own name is cut short where it would make the whole name too long for the
    // folder, so that any name that can be written has a temporary beside it.
    const std::string name = target.filename().string();
    for (;;) {
        const std::string tail = "." + std::to_string(getpid()) + "." + std::to_string(serial++);
        const std::size_t room = NAME_MAX - 1 - tail.size();
        const std::string candidate =
            (folder / ("." + name.substr(0, std::min(name.size(), room)) + tail)).string();
        const int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *temp = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
}

UINT CreateFileBeside(LPCSTR name, OpenedFile& file) {
    struct stat info {};
    if (stat(name, &info) != 0) {
        if (errno != ENOENT) return OpenErrorCode(errno, true);
        return OpenNewBeside(name, file);
    }
    // A pipe without a reader, a device or a socket could hold the program inside a write.
    if (!S_ISREG(info.st_mode) || ReadOnly(name, info)) return kAccessDenied;
    // Through a link the file it names is replaced, not the link.
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(name, error);
    if (error) return kAccessDenied;
    const UINT code = OpenNewBeside(target, file);
    if (code == 0) fchmod(file.fd, info.st_mode & 07777);
    return code;
}

} // namespace platform
