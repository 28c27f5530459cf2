#include "rds/colour_greys.h"
#include "generator/row_form.h"
#include <algorithm>

void GreysOfColours(const BYTE* rgb, int step, int count, BYTE* greys) {
    // Through the pixels the canvas holds, so that the rule is the synthesis's own.
    constexpr int kPiece = 1024;
    BYTE pixels[4 * kPiece];
    for (int done = 0; done < count; done += kPiece) {
        const int n = std::min(kPiece, count - done);
        for (int i = 0; i < n; ++i, rgb += step) {
            pixels[4 * i] = rgb[2];
            pixels[4 * i + 1] = rgb[1];
            pixels[4 * i + 2] = rgb[0];
            pixels[4 * i + 3] = 0;
        }
        FastestRowForm().readGreys32(pixels, greys + done, n);
    }
}
