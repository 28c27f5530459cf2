#pragma once
// The kernel's table of open files, shared by the file calls.
#include "platform/kernel/handle_table.h"
#include "platform/kernel/kernel.h"
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform {

struct OpenedFile {
    int fd = -1;
    // A file made with OF_CREATE is written at `temp` and renamed to `target` when it is
    // closed complete; both are empty for every other file.
    std::string temp;
    std::string target;
    bool writeFailed = false;
};

HandleTable<OpenedFile>& Files();

// What a test may watch or break of the file calls (platform/kernel/seam.h); the program leaves
// it as it starts.
struct FileWatch {
    long writeBudget = -1; // bytes every later _lwrite may still write; negative for no end
    std::vector<UINT>* transfers = nullptr;        // the count of every _lread and _lwrite
    std::vector<std::string>* saveSteps = nullptr; // each step of _lclose making a file last
};
FileWatch& TheFileWatch();

// The system's error numbers that OpenFile leaves in nErrCode.
constexpr UINT kFileNotFound = 2, kPathNotFound = 3, kTooManyOpenFiles = 4, kAccessDenied = 5;

// Opens `name` with OF_CREATE: a new file beside the old one. Anything that is there and is
// not a regular file (a pipe, a device, a socket, a folder) is refused. Returns 0 or the
// system's error number.
UINT CreateFileBeside(LPCSTR name, OpenedFile& file);

// Creates a file of a name no file has yet in `target`'s folder, hidden and naming the target,
// and sets *temp to it: the open descriptor, or -1 with errno set.
int OpenTemporaryBeside(const std::filesystem::path& target, std::string* temp);

// The read-only attribute of the old system: no one may write the file, whoever asks
// (root included).
bool ReadOnly(LPCSTR name, const struct stat& info);

// The system's error number for an errno of a failed open.
UINT OpenErrorCode(int error, bool creating);

} // namespace platform
