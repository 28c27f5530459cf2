// Clicks and drags on the height gauges and the tool palette.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "common/rect.h"
#include "editor/miscmain.h"
#include "shell/commands.h"
#include <algorithm>

namespace {

struct PaletteButton {
    const RECT* rect;
    int tool;
};

// In the order the hit test tries them.
const PaletteButton kButtons[] = {
    {&rectOval, toolOval}, {&rectBox, toolBox},     {&rectPoly, toolPoly},
    {&rectText, toolText}, {&rectCross, toolCross},
};

void SetLevel(short& level, const RECT& column, short y) {
    level = y;
    InvalidateRect(MainWnd->hWnd, &column, TRUE);
}

} // namespace

void PaletteButtonDown(WORD x, WORD y) {
    ReleaseCapture();
    // The gauges' click zones are wider than their arrow columns: the ramp
    // between them belongs to the left gauge up to x = 17.
    if (x >= 18 && x <= 40 && y < 255) {
        buttondown = 1;
        SetLevel(ary, rectArrow, static_cast<short>(y));
    } else if (x < 18 && y < 255) {
        buttondown = 2;
        SetLevel(ary1, rectArrow1, static_cast<short>(y));
    } else {
        for (const PaletteButton& button : kButtons) {
            if (HitRect(*button.rect, x, y)) {
                // An open polygon holds the palette, but its own tool brings
                // it back from the stereogram, which would keep the view else.
                if (pnum == 0 || (firsttime == VIEW_STEREO && button.tool == toolPoly))
                    PressButton(button.tool);
                break;
            }
        }
    }
}

void GaugeDrag(WPARAM keys, WORD y) {
    if (keys != MK_LBUTTON) {
        buttondown = 0;
        return;
    }
    short level = static_cast<short>(std::min<int>(y, 255));
    if (buttondown == 1 && !(ary == 255 && y >= 255))
        SetLevel(ary, rectArrow, level);
    else if (buttondown == 2 && !(ary1 == 255 && y >= 255))
        SetLevel(ary1, rectArrow1, level);
}
