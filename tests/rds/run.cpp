/*
 * Forks a child that runs the program at KAVELO_RDS with its output sent to two hidden files, then
 * polls for its end and gathers status, text and peak memory. StartRds and AwaitRds share just the
 * process id and those file names, so both need the same folder, and a folder serves one run at a
 * time. AwaitRds reaps the child and deletes the two files, so it is called once per start. Folder
 * and the byte helpers prepare and inspect what a run reads and leaves.
 */
#include "run.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

pid_t StartRds(const std::filesystem::path& folder, const std::vector<std::string>& args,
               RunLimits limits) {
    // The child opens these after its chdir, so `folder` has to be absolute.
    const std::filesystem::path out = folder / ".stdout", err = folder / ".stderr";
    const pid_t pid = fork();
    // The child leaves through execv or _exit alone, so the test program's exit handlers and
    // buffered output do not run twice.
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(outFd, 1);
        dup2(errFd, 2);
        // Soft and hard limit are set alike and survive execv; a negative value keeps the
        // inherited limit.
        const auto bound = [](int resource, long most) {
            const rlimit limit{rlim_t(most), rlim_t(most)};
            if (most >= 0) setrlimit(resource, &limit);
        };
        bound(RLIMIT_FSIZE, limits.fileSize);
        bound(RLIMIT_AS, limits.memory);
        bound(RLIMIT_STACK, limits.threadStack);
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (limits.user >= 0 &&
            (setgid(gid_t(limits.user)) != 0 || setuid(uid_t(limits.user)) != 0))
            _exit(126);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        std::vector<char*> argv{const_cast<char*>(KAVELO_RDS)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (limits.pipedInput.empty()) {
            execv(KAVELO_RDS, argv.data());
            _exit(127);
        }
        // The run's status is kavelo-rds's, the only one that can fail.
        std::vector<char*> shell{const_cast<char*>("/bin/bash"), const_cast<char*>("-c"),
                                 const_cast<char*>("set -o pipefail; cat \"$0\" | \"$@\" | cat"),
                                 const_cast<char*>(limits.pipedInput.c_str())};
        // After -c and its script, bash takes the next word as $0, here the input file, and the
        // rest as "$@", here the program and its arguments. The null that ends argv ends this list
        // too.
        shell.insert(shell.end(), argv.begin(), argv.end());
        execv("/bin/bash", shell.data());
        _exit(127);
    }
    return pid;
}

RdsRun AwaitRds(const std::filesystem::path& folder, pid_t pid) {
    const std::filesystem::path out = folder / ".stdout", err = folder / ".stderr";
    // A run that hangs (threads waiting on each other) fails its test in seconds, not at the
    // test's own time limit.
    constexpr auto kLongest = std::chrono::seconds(30);
    const auto until = std::chrono::steady_clock::now() + kLongest;
    int status = 0;
    rusage usage{};
    // With WNOHANG, wait4 returns 0 while the child still runs.
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "kavelo-rds did not end within " << kLongest.count() << " s";
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // An exit with 3 gives 3; the SIGKILL above gives 128 + 9 = 137.
    RdsRun run{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(out),
               ReadAll(err), usage.ru_maxrss};
    // Removed after reading, so that Names() lists only the run's own files.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

RdsRun RunRds(const std::filesystem::path& folder, const std::vector<std::string>& args,
              RunLimits limits) {
    return AwaitRds(folder, StartRds(folder, args, limits));
}

Folder::Folder() {
    // mkdtemp overwrites the six X in place, hence a writable string.
    std::string name = (std::filesystem::temp_directory_path() / "kavelo-rds-XXXXXX").string();
    path_ = mkdtemp(name.data());
}

Folder::~Folder() {
    std::filesystem::remove_all(path_);
}

std::vector<std::string> Folder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    // A missing file reads as empty, like one without bytes.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// From {4, 5} comes {4}; an empty set stays empty.
cpu_set_t FirstCpuOf(const cpu_set_t& cpus) {
    cpu_set_t first;
    CPU_ZERO(&first);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &cpus)) {
            CPU_SET(cpu, &first);
            break;
        }
    return first;
}
