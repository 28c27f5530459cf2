#include "platform/kernel/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr UINT kError = static_cast<UINT>(HFILE_ERROR);

void Log(UINT count) {
    if (platform::TheFileWatch().transfers != nullptr)
        platform::TheFileWatch().transfers->push_back(count);
}

bool Step(const char* what, bool done) {
    if (platform::TheFileWatch().saveSteps != nullptr)
        platform::TheFileWatch().saveSteps->push_back(what);
    return done;
}

// The folder's entry of a renamed file reaches the disk only when the folder is flushed.
void FlushFolder(const std::string& target) {
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    const int folder =
        open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    // The new file is in place whatever this says: a failure here is no failed save.
    Step("flush folder", fsync(folder) == 0);
    close(folder);
}

} // namespace

platform::FileWatch& platform::TheFileWatch() {
    static FileWatch watch;
    return watch;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    platform::OpenedFile* opened = platform::Files().Find(file);
    if (opened == nullptr || (buffer == nullptr && count != 0)) return kError;
    Log(count);
    auto* bytes = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = read(opened->fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return kError;
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    platform::OpenedFile* opened = platform::Files().Find(file);
    if (opened == nullptr || (buffer == nullptr && count != 0)) return kError;
    Log(count);
    UINT allowed = count;
    if (long& budget = platform::TheFileWatch().writeBudget; budget >= 0) {
        allowed = static_cast<UINT>(std::min<long>(count, budget));
        budget -= allowed;
    }
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    UINT done = 0;
    int error = 0;
    while (done < allowed) {
        const ssize_t n = write(opened->fd, bytes + done, allowed - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<UINT>(n);
    }
    // A file open for reading only refuses the write without harm to it.
    if (error == EBADF) return kError;
    if (done < count) opened->writeFailed = true;
    // A full disk takes what fits and says how much; other faults are errors.
    if (done == 0 && error != 0 && error != ENOSPC && error != EDQUOT) return kError;
    return done;
}

HFILE _lclose(HFILE file) {
    platform::OpenedFile* opened = platform::Files().Find(file);
    if (opened == nullptr) return HFILE_ERROR;
    const platform::OpenedFile closing = std::move(*opened);
    platform::Files().Remove(file);
    const bool created = !closing.temp.empty();
    // A power cut after the rename must find the new contents, not an empty file.
    bool complete =
        !closing.writeFailed && (!created || Step("flush file", fsync(closing.fd) == 0));
    complete = close(closing.fd) == 0 && complete;
    if (created) {
        complete = complete &&
                   Step("rename", std::rename(closing.temp.c_str(), closing.target.c_str()) == 0);
        if (complete)
            FlushFolder(closing.target);
        else
            unlink(closing.temp.c_str());
    }
    return complete ? 0 : HFILE_ERROR;
}

LONG filelength(HFILE file) {
    platform::OpenedFile* opened = platform::Files().Find(file);
    struct stat info {};
    if (opened == nullptr || fstat(opened->fd, &info) != 0 || info.st_size > 0x7FFFFFFF) return -1;
    return static_cast<LONG>(info.st_size);
}
