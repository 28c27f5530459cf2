/*
 * Lets code that needs files work with pipes. Input that is not a regular file is copied, after
 * the bytes already read, into an unnamed file and handed on as a /proc path; output goes the
 * other way, from a descriptor to standard output.
 */
#include "rds/standard_streams.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kChunk = 1 << 20;

// Writes count bytes to fd whole: 0, or the system's error number.
int WriteAll(int fd, const char* bytes, std::size_t count) {
    // write may take fewer bytes than asked, so each round goes on from where the last one
    // stopped.
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so it gets an error number of its own.
        if (written <= 0) return written < 0 ? errno : ENOSPC;
        bytes += written;
        count -= std::size_t(written);
    }
    return 0;
}

std::string FileName(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

int UnnamedFile() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') folder = "/tmp";
    int fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    // A file system without files of no name: one with a name, taken away at once.
    std::string name = std::string(folder) + "/kavelo-rds-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

std::string StandardInputFile(std::string* error, const std::string& start) {
    struct stat status;
    // Opening this path starts a regular file again at byte 0, so start is not needed here.
    if (fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode)) return FileName(STDIN_FILENO);
    const int fd = UnnamedFile();
    if (fd < 0) {
        *error = std::strerror(errno);
        return "";
    }
    if (const int failed = WriteAll(fd, start.data(), start.size())) {
        *error = std::strerror(failed);
        close(fd);
        return "";
    }
    std::vector<char> chunk(kChunk);
    for (;;) {
        const ssize_t count = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count == 0) break;
        const int failed = count < 0 ? errno : WriteAll(fd, chunk.data(), std::size_t(count));
        if (failed != 0) {
            *error = std::strerror(failed);
            close(fd);
            return "";
        }
    }
    // fd stays open: the path names it by number, and the file has no other name to be found by.
    return FileName(fd);
}

int CopyToStandardOutput(int fd) {
    std::vector<char> chunk(kChunk);
    for (off_t at = 0;;) {
        // pread takes its own position, so the copy starts at byte 0 wherever fd's offset was
        // left.
        const ssize_t count = pread(fd, chunk.data(), chunk.size(), at);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) return 0;
        if (const int failed = WriteAll(STDOUT_FILENO, chunk.data(), std::size_t(count)))
            return failed;
        at += count;
    }
}
