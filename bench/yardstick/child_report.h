#pragma once
// What a started child tells the start-up benchmark: the moment of its first paint and the
// anonymous memory it holds then, through the pipe it was given.
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace bench {

inline double Now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Kilobytes of anonymous memory of this process, or 0 when the kernel does not say.
inline double AnonymousKilobytes() {
    FILE* rollup = std::fopen("/proc/self/smaps_rollup", "r");
    if (!rollup) return 0;
    char line[256];
    double kilobytes = 0;
    while (std::fgets(line, sizeof line, rollup))
        if (std::sscanf(line, "Anonymous: %lf kB", &kilobytes) == 1) break;
    std::fclose(rollup);
    return kilobytes;
}

struct ChildReport {
    double painted = 0;
    double anonymousKilobytes = 0;
};

inline bool Report(int fd, double painted) {
    const ChildReport report{painted, AnonymousKilobytes()};
    return write(fd, &report, sizeof report) == sizeof report;
}

} // namespace bench
