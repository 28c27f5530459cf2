/*
 * Bounds the processors of the affinity mask by the tightest CPU quota among the process's
 * cgroups, and gives at least 1. Each group listed in /proc/self/cgroup is followed up to its
 * hierarchy's root, and the least quota on the way is kept. A file that is absent or unreadable
 * counts as no quota, so it leaves the result as it was.
 */
#include "rds/cpus.h"
#include <algorithm>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <thread>

namespace {

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

long Number(const std::string& path) {
    std::istringstream text(FirstLine(path));
    long number = 0;
    return text >> number ? number : 0;
}

// The least quota of the process's cgroup and those above it, as unified (v2) or cpu
// controller (v1) hierarchies give them; 0 for none.
int CgroupQuotaCpus() {
    std::ifstream groups("/proc/self/cgroup");
    int least = 0;
    const auto take = [&](int cpus) {
        // 0 stands for no quota, so it must stay out of the minimum.
        if (cpus > 0) least = least == 0 ? cpus : std::min(least, cpus);
    };
    for (std::string line; std::getline(groups, line);) {
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string group = line.substr(second + 1);
        const bool unified = line.starts_with("0::");
        // The added commas make whole names match: "cpu,cpuacct" passes, "cpuset" does not.
        if (!unified && (',' + controllers + ',').find(",cpu,") == std::string::npos) continue;
        const std::string root = unified ? "/sys/fs/cgroup" : "/sys/fs/cgroup/cpu";
        for (;;) {
            const std::string folder = root + (group == "/" ? "" : group);
            if (unified)
                take(QuotaCpus(FirstLine(folder + "/cpu.max")));
            else
                take(QuotaCpus(Number(folder + "/cpu.cfs_quota_us"),
                               Number(folder + "/cpu.cfs_period_us")));
            if (group.empty() || group == "/") break;
            // "/a/b" becomes "/a", then "/", whose own files are read before the loop ends.
            group.resize(std::max<std::size_t>(group.rfind('/'), 1));
        }
    }
    return least;
}

} // namespace

int QuotaCpus(long quota, long period) {
    if (quota <= 0 || period <= 0) return 0;
    // Half a processor, 50000 of 100000, still counts as 1.
    return int((quota + period - 1) / period);
}

int QuotaCpus(const std::string& cpuMax) {
    std::istringstream text(cpuMax);
    long quota = 0, period = 0;
    if (!(text >> quota >> period)) return 0;
    return QuotaCpus(quota, period);
}

int UsableCpus() {
    cpu_set_t set;
    // hardware_concurrency may give 0, which the last line raises to 1.
    int cpus = sched_getaffinity(0, sizeof set, &set) == 0
                   ? CPU_COUNT(&set)
                   : int(std::thread::hardware_concurrency());
    if (const int quota = CgroupQuotaCpus(); quota > 0) cpus = std::min(cpus, quota);
    return std::max(cpus, 1);
}
