/*
 * Opens files and gives out their handles from one table. OpenFile resets the caller's record,
 * then opens an existing file or has CreateFileBeside make a new one; either way 0 means success
 * and other values go to nErrCode. A file enters the table only after it is open, and if no handle
 * is left the descriptor is closed again.
 */
#include "platform/kernel/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// DOS file handles 0 to 4 belong to the standard devices.
constexpr int kFileFirst = 5, kFileLast = 0x7FFF;

UINT OpenExisting(LPCSTR name, UINT style, OpenedFile& file) {
    const UINT access = style & 0x3;
    struct stat info {};
    if (stat(name, &info) != 0) return OpenErrorCode(errno, false);
    // A pipe, a device or a socket could hold the program inside a read or a write.
    if (!S_ISREG(info.st_mode) || (access != OF_READ && ReadOnly(name, info))) return kAccessDenied;
    const int mode = access == OF_READ ? O_RDONLY : access == OF_READWRITE ? O_RDWR : O_WRONLY;
    // O_NONBLOCK and the second look keep out whatever took the name's place meanwhile.
    file.fd = open(name, mode | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) return OpenErrorCode(errno, false);
    if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(file.fd);
        file.fd = -1;
        return kAccessDenied;
    }
    // The flag was wanted for the open alone; reads and writes go on without it.
    fcntl(file.fd, F_SETFL, fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    return 0;
}

} // namespace

HandleTable<OpenedFile>& Files() {
    static HandleTable<OpenedFile> files(kFileFirst, kFileLast);
    return files;
}

bool ReadOnly(LPCSTR name, const struct stat& info) {
    // Both tests are needed: access lets root write a file that has no write bits, while the bits
    // do not tell whether this user may write.
    return (info.st_mode & 0222) == 0 || access(name, W_OK) != 0;
}

UINT OpenErrorCode(int error, bool creating) {
    switch (error) {
    case ENOENT:
        // A file being created need not exist, so a missing name then means a missing folder.
        return creating ? kPathNotFound : kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return kPathNotFound;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    default:
        return kAccessDenied;
    }
}

} // namespace platform

using platform::OpenedFile;

HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT of, UINT style) {
    OFSTRUCT unused;
    if (of == nullptr) of = &unused;
    std::memset(of, 0, sizeof *of);
    of->cBytes = sizeof *of;
    of->fFixedDisk = 1;
    if (fileName == nullptr || *fileName == '\0') {
        of->nErrCode = platform::kFileNotFound;
        return HFILE_ERROR;
    }
    // The last byte stays 0 from the memset, so a long name is cut but terminated. The open itself
    // uses the full name.
    std::strncpy(of->szPathName, fileName, sizeof of->szPathName - 1);

    OpenedFile file;
    const UINT error = (style & OF_CREATE) ? platform::CreateFileBeside(fileName, file)
                                           : platform::OpenExisting(fileName, style, file);
    if (error != 0) {
        of->nErrCode = error;
        return HFILE_ERROR;
    }
    // Copied before the move empties the record, as a failed Add still needs them to close the
    // file and delete the temporary one.
    const int fd = file.fd;
    const std::string temp = file.temp;
    const HFILE handle = platform::Files().Add(std::move(file));
    if (handle == 0) {
        close(fd);
        if (!temp.empty()) unlink(temp.c_str());
        of->nErrCode = platform::kTooManyOpenFiles;
        return HFILE_ERROR;
    }
    return handle;
}
