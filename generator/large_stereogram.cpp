#include "generator/depth_shift.h"
#include "generator/dot_row.h"
#include "generator/stereogram.h"
#include <algorithm>
#include <thread>
#include <vector>

void MakeLargeStereogram(const StereogramSettings& settings, Random& random,
                         const DepthRowReader& read, const DotRowWriter& write, int threads,
                         const RowKernel& kernel) {
    const int rows = std::max<int>(settings.bmpy, 0);
    const bool rowsStandAlone = settings.offset > kMostShift;
    const int bands = rowsStandAlone ? std::clamp(threads, 1, std::max(rows, 1)) : 1;
    const Random first = random;
    const auto band = [&](int b) {
        const int top = int(long(rows) * b / bands), bottom = int(long(rows) * (b + 1) / bands);
        Random start = first;
        start.Skip((unsigned long long)(top)*settings.offset);
        DWORD state = start.State();
        std::vector<BYTE> depth(std::max<int>(settings.bmpx, 1));
        std::vector<BYTE> scratch(depth.size());
        std::vector<BYTE> dot(DotRowBytes(settings.bmpx, settings.offset));
        for (int y = top; y < bottom; ++y) {
            read(short(y), settings.bmpx, depth.data());
            MakeDotRow(kernel, settings, state, depth.data(), dot.data());
            write(short(y), settings.bmpx,
                  StoredRow(settings, short(y), dot.data(), scratch.data()));
        }
    };
    {
        std::vector<std::jthread> pool;
        for (int b = 1; b < bands; ++b)
            pool.emplace_back(band, b);
        band(0);
    }
    random.Skip((unsigned long long)(rows)*settings.offset);
}
