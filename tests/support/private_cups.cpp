/*
 * Sets up a print server in a temporary folder, starts it as a child process, waits for its socket
 * and adds one queue to it with lpadmin. Only after that succeeds is this process pointed at the
 * socket. The pid ties the methods together: it is -1 when set-up failed, and stalling, going on
 * and stopping signal the child only while it is positive. Job counts are asked of the server by
 * queue name. The destructor ends the child before it removes the folder the child works in.
 */
#include "tests/support/private_cups.h"
#include <chrono>
#include <cstdlib>
#include <cups/cups.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace test {

namespace fs = std::filesystem;

namespace {

// A PostScript-level page description of a US Letter page at the given
// resolution with 18-point side and 36-point top and bottom margins; the job's
// PDF goes to the device as it is.
std::string Ppd(int dpi) {
    const std::string res = std::to_string(dpi) + "dpi";
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
           "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
           "*PCFileName: \"KAVTEST.PPD\"\n*Manufacturer: \"Kavelo\"\n*Product: \"(Test)\"\n"
           "*ModelName: \"Kavelo Test Printer\"\n*ShortNickName: \"Kavelo Test Printer\"\n"
           "*NickName: \"Kavelo Test Printer\"\n*PSVersion: \"(3010.000) 0\"\n"
           "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
           "*cupsFilter: \"application/pdf 0 kavelopass\"\n"
           "*OpenUI *PageSize/Page Size: PickOne\n*DefaultPageSize: Letter\n"
           "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
           "*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: Letter\n"
           "*PageRegion Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
           "*CloseUI: *PageRegion\n*DefaultImageableArea: Letter\n"
           "*ImageableArea Letter/Letter: \"18 36 594 756\"\n*DefaultPaperDimension: Letter\n"
           "*PaperDimension Letter/Letter: \"612 792\"\n"
           "*OpenUI *Resolution/Resolution: PickOne\n*DefaultResolution: " +
           res + "\n*Resolution " + res + "/" + res + ": \"<</HWResolution[" + std::to_string(dpi) +
           " " + std::to_string(dpi) + "]>>setpagedevice\"\n*CloseUI: *Resolution\n";
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The 0 asks for the jobs of all users, not just this one's. cupsGetJobs2 returns -1 when the
// server cannot be asked, and that becomes 0 here, so a failed query looks like an empty queue.
int CountJobs(const std::string& queue, int which) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, which);
    cupsFreeJobs(count, jobs);
    return count < 0 ? 0 : count;
}

} // namespace

PrivateCups::PrivateCups(int dpi, std::string queue) : queue_(std::move(queue)) {
    char name[] = "/tmp/kavelo-cups-XXXXXX";
    // mkdtemp fills in the X's in place, so the name is the real path from here on. On failure the
    // folder name stays empty and the destructor removes nothing.
    if (!mkdtemp(name)) return;
    folder_ = name;
    socket_ = folder_ + "/cups.sock";
    // the server's own user must reach its folders
    chmod(name, 0755);
    for (const char* sub : {"spool", "cache", "state", "log", "bin/filter", "bin/daemon"})
        fs::create_directories(folder_ + "/" + sub);
    // ServerBin is set to this folder's bin below, so the system's cups-exec is linked in where
    // the server looks for it to start filters.
    fs::create_symlink("/usr/lib/cups/daemon/cups-exec", folder_ + "/bin/daemon/cups-exec");
    // CUPS names the job's file in a filter's sixth argument, or feeds the data on standard input
    // when there is none. Either way it is copied out unchanged.
    Write(folder_ + "/bin/filter/kavelopass",
          "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n");
    chmod((folder_ + "/bin/filter/kavelopass").c_str(), 0755);
    Write(folder_ + "/test.ppd", Ppd(dpi));
    Write(folder_ + "/cupsd.conf", "Listen " + socket_ +
                                       "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                       "DefaultAuthType None\nPreserveJobHistory Yes\n"
                                       "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                       "<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                       "</Limit>\n</Policy>\n");
    // FileDevice is what permits the queue's file: address; the folders keep the server's data out
    // of the system's own.
    std::string files = "FileDevice Yes\nServerRoot " + folder_ + "\nRequestRoot " + folder_ +
                        "/spool\nTempDir " + folder_ + "/spool\nCacheDir " + folder_ +
                        "/cache\nStateDir " + folder_ + "/state\nServerBin " + folder_ +
                        "/bin\nDataDir /usr/share/cups\nErrorLog " + folder_ +
                        "/log/error_log\nAccessLog " + folder_ + "/log/access_log\nPageLog " +
                        folder_ + "/log/page_log\n";
    // A server started as root runs its filters as another user, which must be named; started by
    // an ordinary user it stays that user.
    if (getuid() == 0) files += "User lp\nGroup lp\nSystemGroup lpadmin\n";
    Write(folder_ + "/cups-files.conf", files);

    pid_ = fork();
    if (pid_ == 0) {
        // With -f the server stays in the foreground, so the pid from fork is the server's own and
        // can be signalled and waited for.
        execlp("cupsd", "cupsd", "-f", "-c", (folder_ + "/cupsd.conf").c_str(), "-s",
               (folder_ + "/cups-files.conf").c_str(), static_cast<char*>(nullptr));
        // Reached only if cupsd could not be started. _exit leaves out the test program's exit
        // handlers and buffered output, which the child has copies of.
        _exit(127);
    }
    // Waits at most 100 times 50 ms, five seconds, for the socket. If it never appears, the
    // lpadmin call below fails and set-up ends there.
    for (int i = 0; i < 100 && !fs::exists(socket_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string host = " -h " + socket_;
    // After -p, -E enables the queue and lets it accept jobs; placed before it, the same option
    // would ask for encryption.
    if (!Run("lpadmin" + host + " -p " + queue_ + " -v " + DeviceUri() + " -P " + folder_ +
             "/test.ppd -E") ||
        !Run("lpadmin" + host + " -d " + queue_)) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    // The variable reaches programs started later, while cupsSetServer changes the CUPS library
    // already loaded here.
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    cupsSetServer(socket_.c_str());
}

PrivateCups::~PrivateCups() {
    if (pid_ > 0) {
        // A stopped process does not act on SIGTERM until it continues, so without this the wait
        // below would hang after a Stall.
        GoOn();
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) fs::remove_all(folder_);
}

int PrivateCups::Jobs(int seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (CountJobs(queue_, CUPS_WHICHJOBS_ACTIVE) > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Running out of time is not reported: the count then simply includes jobs still unfinished.
    return CountJobs(queue_, CUPS_WHICHJOBS_ALL);
}

void PrivateCups::Stall() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void PrivateCups::GoOn() {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

int PrivateCups::CompletedJobs() const {
    // Called for its wait of up to 20 seconds; its count is dropped.
    Jobs();
    return CountJobs(queue_, CUPS_WHICHJOBS_COMPLETED);
}

void NoCupsServer() {
    const std::string none = fs::temp_directory_path().string() + "/kavelo-no-cups.sock";
    setenv("CUPS_SERVER", none.c_str(), 1);
    cupsSetServer(none.c_str());
}

} // namespace test
