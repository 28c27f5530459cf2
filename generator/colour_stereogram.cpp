/*
 * Builds each row as packed colours, then unpacks it to bytes for the writer. Bands take runs of
 * rows from one shared RowRuns until none is left, each with its own buffers; read and write are
 * shared, so several threads may call them at once. Within a row the strip of offset dots comes
 * first, and the linked dots copy from it and from each other.
 */
#include "generator/colour_stereogram.h"
#include "generator/band_pool.h"
#include "generator/depth_shift.h"
#include "generator/dot_row.h"
#include "generator/row_runs.h"
#include <algorithm>
#include <cstdint>

namespace {

// A dot row entry: red, green and blue in the low three bytes, moved as one word.
using Colour = std::uint32_t;

Colour Packed(const BYTE* rgb) {
    return Colour(rgb[0]) | Colour(rgb[1]) << 8 | Colour(rgb[2]) << 16;
}

Colour PatternColour(const ColourPicture& pattern, int x, int y) {
    const std::size_t at = std::size_t(y % pattern.height) * pattern.width + x % pattern.width;
    return Packed(pattern.rgb.data() + 3 * at);
}

} // namespace

void RandomDotColour(short value, BYTE* rgb) {
    // A group of 16 becomes 16 * 255 / 31 = 131, and 31 becomes 255.
    for (int c = 0; c < 3; ++c)
        rgb[c] = BYTE((value >> (10 - 5 * c) & 31) * 255 / 31);
}

void MakeColourStereogram(const StereogramSettings& settings, Random& random,
                          const ColourPicture* pattern, const DepthRowReader& read,
                          const ColourRowWriter& write, int threads) {
    const int rows = std::max<int>(settings.bmpy, 0), width = std::max<int>(settings.bmpx, 0);
    const int offset = settings.offset;
    // With offset above 32 a link's source, at most i + 32, lies before dot offset + i and was
    // made in this row. Otherwise it can be a dot left from the row above, so one band makes the
    // rows in order.
    const bool rowsStandAlone = offset > kMostShift;
    RowRuns runs(rows, rowsStandAlone ? RowsPerRun(settings.bmpx, rows, threads) : rows);
    const int bands = rowsStandAlone ? std::clamp(threads, 1, std::max(runs.Count(), 1)) : 1;
    const bool crossEyed = settings.FarorX == kCrossEyed;
    const Random first = random;
    const auto band = [&](int) {
        std::vector<BYTE> greys(std::max(width, 1)), rgb(3 * greys.size());
        // Zeros past the row, black, as the black-and-white row holds them.
        std::vector<Colour> dot(DotRowBytes(settings.bmpx, settings.offset));
        for (int top, bottom; runs.Take(&top, &bottom);) {
            Random start = first;
            // A row uses offset values, so with offset 80 a run from row 100 starts 8000 values
            // on.
            if (!pattern) start.Skip((unsigned long long)(top)*offset);
            for (int y = top; y < bottom; ++y) {
                if (pattern)
                    for (int x = 0; x < offset; ++x)
                        dot[x] = PatternColour(*pattern, x, y);
                else
                    start.Draw(offset, [&](int x, short value) {
                        BYTE colour[3];
                        RandomDotColour(value, colour);
                        dot[x] = Packed(colour);
                    });
                DepthRow depth = read(short(y), settings.bmpx, greys.data());
                if (depth.form == DepthRow::Form::Pixels32) {
                    PlainRowForm().readGreys32(depth.data, greys.data(), width);
                    depth = {greys.data()};
                }
                // Must run left to right, since sources may be dots this loop made. With offset 80
                // and i = 100, dot 180 copies dot 132 for white but dot 100 for the background;
                // cross-eyed swaps the two.
                for (int i = 0; i < width; ++i)
                    dot[offset + i] = dot[i + LinkShift(depth.data[i], crossEyed)];
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c)
                        rgb[3 * x + c] = BYTE(dot[x] >> (8 * c));
                if (settings.show_focaldots && y < kFocalRows)
                    for (const auto& [left, right] : FocalColumns(settings))
                        if (left < right) std::fill(&rgb[3 * left], &rgb[3 * right], BYTE{0});
                write(short(y), settings.bmpx, rgb.data());
            }
        }
    };
    RunBands(bands, band);
    // Leaves the generator where drawing the rows in order would, however the bands shared them.
    if (!pattern) random.Skip((unsigned long long)(rows)*offset);
}
