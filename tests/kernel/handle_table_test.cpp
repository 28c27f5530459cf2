// A table's numbers: each one of its range given out in turn, every object found by its
// number wherever its slot lies, a freed number given out again only after all the others.
#include "platform/kernel/handle_table.h"
#include <gtest/gtest.h>

namespace {

TEST(HandleTable, GivesOutEveryNumberInTurnAndANumberFreedOnlyAfterTheRest) {
    for (int last : {130, 163, 164, 300}) {
        platform::HandleTable<int> table(100, last);
        for (int n = 100; n <= last; ++n)
            ASSERT_EQ(table.Add(n * 2), n) << last;
        EXPECT_EQ(table.Add(0), 0) << "a full table refuses";
        for (int n = 100; n <= last; ++n)
            ASSERT_EQ(*table.Find(n), n * 2) << last;
        EXPECT_EQ(table.Find(99), nullptr);
        EXPECT_EQ(table.Find(last + 1), nullptr);
        table.Remove(last);
        table.Remove(100);
        EXPECT_EQ(table.Find(100), nullptr);
        EXPECT_EQ(table.Count(), last - 101);
        EXPECT_EQ(table.Add(7), 100) << "round the range";
        EXPECT_EQ(table.Add(8), last) << "past the numbers taken";
        int held = 7 + 8, seen = 0;
        for (int n = 101; n < last; ++n)
            held += n * 2;
        table.ForEach([&seen](int v) { seen += v; });
        EXPECT_EQ(seen, held) << last;
    }
}

TEST(HandleTable, AnObjectKeepsItsAddressAsTheTableGrows) {
    platform::HandleTable<int> table(1, 1000);
    table.Remove(table.Add(0));
    const int first = table.Add(1);
    EXPECT_EQ(first, 2) << "a freed number waits for the rest";
    const int* at = table.Find(first);
    for (int n = 3; n <= 1000; ++n)
        table.Add(n);
    EXPECT_EQ(table.Find(first), at);
    EXPECT_NE(table.Find(1000), nullptr);
}

} // namespace
