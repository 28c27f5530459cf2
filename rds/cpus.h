#pragma once
// How many processors a run may use: those the process may run on (taskset, a container's
// cpuset), no more than its CPU quota (a cgroup's cpu.max, or cfs_quota_us) grants.
#include <string>

int UsableCpus();

// The processors a quota grants, rounded up: "150000 100000" gives 2; 0 for "max" (no quota)
// or text that is no quota.
int QuotaCpus(long quota, long period);
int QuotaCpus(const std::string& cpuMax);
