#include "generator/band_pool.h"
#include "generator/depth_shift.h"
#include "generator/dot_row.h"
#include "generator/row_runs.h"
#include "generator/stereogram.h"
#include <algorithm>
#include <vector>

void MakeLargeStereogram(const StereogramSettings& settings, Random& random,
                         const DepthRowReader& read, const DotRowWriter& write, int threads,
                         const RowForm& rowForm) {
    const int rows = std::max<int>(settings.bmpy, 0);
    const bool rowsStandAlone = settings.offset > kMostShift;
    // Rows that lean on the row above are made in one run, top to bottom.
    RowRuns runs(rows, rowsStandAlone ? RowsPerRun(settings.bmpx, rows, threads) : rows);
    const int bands = rowsStandAlone ? std::clamp(threads, 1, std::max(runs.Count(), 1)) : 1;
    const Random first = random;
    const auto band = [&](int) {
        std::vector<BYTE> depth(std::max<int>(settings.bmpx, 1));
        std::vector<BYTE> scratch(depth.size());
        // Rows that stand alone are made into two dot rows in turn, and each is handed to the
        // writer a row later: the vector forms store a row in pieces, and a writer reading
        // across pieces still on their way to the cache would wait for each of them.
        const std::size_t dotBytes = DotRowBytes(settings.bmpx, settings.offset);
        std::vector<BYTE> dots[2] = {std::vector<BYTE>(dotBytes),
                                     std::vector<BYTE>(rowsStandAlone ? dotBytes : 0)};
        const auto store = [&](int y) {
            const BYTE* dot = dots[rowsStandAlone ? y % 2 : 0].data();
            write(short(y), settings.bmpx, StoredRow(settings, short(y), dot, scratch.data()));
        };
        for (int top, bottom; runs.Take(&top, &bottom);) {
            Random start = first;
            start.Skip((unsigned long long)(top)*settings.offset);
            DWORD state = start.State();
            for (int y = top; y < bottom; ++y) {
                MakeDotRow(rowForm, settings, state, read(short(y), settings.bmpx, depth.data()),
                           dots[rowsStandAlone ? y % 2 : 0].data());
                if (!rowsStandAlone)
                    store(y);
                else if (y > top)
                    store(y - 1);
            }
            if (rowsStandAlone) store(bottom - 1);
        }
    };
    RunBands(bands, band);
    random.Skip((unsigned long long)(rows)*settings.offset);
}

void MakeLargeStereogram(const StereogramSettings& settings, Random& random,
                         const DepthRowReader& read, const DotRowWriter& write, int threads) {
    MakeLargeStereogram(settings, random, read, write, threads, FastestRowForm(settings.bmpx));
}
