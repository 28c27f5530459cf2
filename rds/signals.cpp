#include "rds/signals.h"
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace {

// Never destroyed, so that a signal at the run's end finds them still there.
std::mutex& Guard() {
    static auto* guard = new std::mutex;
    return *guard;
}

std::string& Unfinished() {
    static auto* unfinished = new std::string;
    return *unfinished;
}

sigset_t Stopping() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

void* AwaitSignal(void*) {
    const sigset_t set = Stopping();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    const std::lock_guard hold(Guard());
    if (!Unfinished().empty()) unlink(Unfinished().c_str());
    std::fprintf(stderr, "kavelo-rds: stopped by %s\n", strsignal(signal));
    _exit(1);
}

} // namespace

bool StopOnSignals(std::string* error) {
    const sigset_t set = Stopping();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // It only waits: a small stack keeps it within any memory limit the run has.
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    pthread_t thread;
    const int failed = pthread_create(&thread, &attributes, AwaitSignal, nullptr);
    pthread_attr_destroy(&attributes);
    if (failed != 0) {
        *error = std::strerror(failed);
        return false;
    }
    pthread_detach(thread);
    return true;
}

std::unique_lock<std::mutex> HoldSignals() {
    return std::unique_lock(Guard());
}

void SetUnfinished(const std::string& temporary) {
    Unfinished() = temporary;
}
