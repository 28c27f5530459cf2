#pragma once
// A CUPS server of the test's own: its configuration, spool and socket in a
// fresh folder, one queue whose device is a file in that folder, and this
// process's CUPS calls pointed at it. Stopped by its pid and removed at the
// end, so tests need no printer of the system and touch none.
#include <string>
#include <sys/types.h>

namespace test {

class PrivateCups {
  public:
    // The queue prints US Letter pages with 18-point side and 36-point top
    // and bottom margins at `dpi`; it is the server's default destination.
    explicit PrivateCups(int dpi = 300, std::string queue = "kavelotest");
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool Running() const { return pid_ > 0; }
    std::string Folder() const { return folder_; }
    std::string Queue() const { return queue_; }
    std::string DeviceUri() const { return "file:" + Output(); }
    // What the queue's device has received.
    std::string Output() const { return folder_ + "/device-output"; }
    // Jobs the server knows of, finished or not; waits until none is still
    // printing or `seconds` pass.
    int Jobs(int seconds = 20) const;
    int CompletedJobs() const;
    // The server stopped as by SIGSTOP: it takes connections and never
    // answers, until it is let go on.
    void Stall();
    void GoOn();

  private:
    std::string queue_, folder_, socket_;
    pid_t pid_ = -1;
};

// Points this process's CUPS calls at a server that is not there: no printer
// at all.
void NoCupsServer();

} // namespace test
