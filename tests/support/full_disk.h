#pragma once
// A disk that takes so many more bytes of any file this process writes and
// then is full: writes past it fail as on a full disk (the file size limit,
// without its signal), until the object goes.
#include <csignal>
#include <sys/resource.h>

namespace test {

class FullDisk {
  public:
    explicit FullDisk(long bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = static_cast<rlim_t>(bytes < 0 ? 0 : bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
};

} // namespace test
