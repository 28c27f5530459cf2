#include "rds/cpus.h"
#include "run.h"
#include <gtest/gtest.h>
#include <sched.h>

// A run held to some processors (taskset) makes its rows on as many threads as it may use.
TEST(Cpus, AreThoseTheRunMayUse) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const cpu_set_t first = FirstCpuOf(all);
    ASSERT_EQ(sched_setaffinity(0, sizeof first, &first), 0);
    EXPECT_EQ(UsableCpus(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_LE(UsableCpus(), CPU_COUNT(&all));
}

// A quota of a part of a processor still grants one, and one past a whole number grants the
// next.
TEST(Cpus, AQuotaGrantsItsProcessorsRoundedUp) {
    const struct {
        const char* cpuMax;
        int cpus;
    } cases[] = {
        {"max 100000", 0},   {"400000 100000", 4}, {"150000 100000", 2},
        {"20000 100000", 1}, {"-1 100000", 0},     {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotaCpus(c.cpuMax), c.cpus) << c.cpuMax;
}
