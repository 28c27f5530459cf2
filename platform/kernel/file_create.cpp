#include "platform/kernel/files.h"

#include <cerrno>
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
    static unsigned serial = 0;
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    for (;;) {
        const std::string name = "." + target.filename().string() + "." + std::to_string(getpid()) +
                                 "." + std::to_string(serial++);
        const std::string temp = (folder / name).string();
        file.fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd >= 0) {
            file.temp = temp;
            file.target = target.string();
            return 0;
        }
        if (errno != EEXIST) return OpenErrorCode(errno, true);
    }
}

} // namespace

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
