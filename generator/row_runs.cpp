/*
 * Picks a run length from a dot budget and an even share of the rows.
 */
#include "generator/row_runs.h"

int RowsPerRun(short width, int rows, int threads) {
    constexpr int kDotsPerRun = 1 << 17, kRunsPerThread = 4;
    const int runs = kRunsPerThread * std::max(threads, 1);
    // Width 640, 480 rows, 4 threads: min(204, 30) gives 30.
    return std::max(std::min(kDotsPerRun / std::max<int>(width, 1), (rows + runs - 1) / runs), 1);
}
