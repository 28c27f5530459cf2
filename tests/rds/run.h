#pragma once
// kavelo-rds run as a user runs it, in a folder of its own.
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/types.h>
#include <vector>

struct RdsRun {
    int status; // exit status, or 128 + the signal that ended it
    std::string out, err;
    long maxResidentKb; // the most memory it held
};

struct RunLimits {
    long fileSize = -1;    // 0 or more bounds the files it may write, as a full disk would
    int user = -1;         // 0 or more runs it as that user (and group), when started as root
    long memory = -1;      // 0 or more bounds its address space in bytes, as ulimit -v does
    long threadStack = -1; // 0 or more: the stack each thread it starts reserves
    // A file of the folder to hand it through a pipe as standard input; its standard output
    // then goes through a pipe too.
    std::string pipedInput = "";
};

// Runs kavelo-rds with the arguments in `folder`, without a display.
RdsRun RunRds(const std::filesystem::path& folder, const std::vector<std::string>& args,
              RunLimits limits = {});

// The same, started and then waited for, so that a test may signal it meanwhile.
pid_t StartRds(const std::filesystem::path& folder, const std::vector<std::string>& args,
               RunLimits limits = {});
RdsRun AwaitRds(const std::filesystem::path& folder, pid_t pid);

// A fresh empty folder, removed with the object.
class Folder {
  public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;

  private:
    std::filesystem::path path_;
};

// The first processor of the set alone: a process held to it runs as under taskset -c.
cpu_set_t FirstCpuOf(const cpu_set_t& cpus);

std::string ReadAll(const std::filesystem::path& file);
void WriteAll(const std::filesystem::path& file, const std::string& bytes);
