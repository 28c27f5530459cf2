/*
 * Puts the program's shared state back to its start values by plain overwriting: pointers to null,
 * plain data to zero bytes, the random generator to a newly made one. Handles are overwritten
 * without being released, so a running program is ended before this is called.
 */
#include "common/globals.h"

#include <cstring>

namespace {

// Taking a reference keeps an array's full type, so sizeof spans all 50 points of last, not one
// pointer.
template <typename T> void Clear(T& variable) {
    std::memset(&variable, 0, sizeof variable);
}

template <typename... T> void ClearAll(T&... variables) {
    (Clear(variables), ...);
}

} // namespace

void ClearSharedVariables() {
    MainWnd = nullptr;
    ChldWnd = nullptr;
    introprc = nullptr;
    ClearAll(hInst, hIntroDlg, hWndProgress, hWndLive);
    ClearAll(hArrow, hArrow1, hOval, hBox, hPoly, hText, hCross, bmpout, bmptmp, bmptxt, bwpal,
             rdspal);
    ClearAll(rectArrow, rectArrow1, rectOval, rectBox, rectPoly, rectText, rectCross, ButtonRect);
    ClearAll(ary, ary1, oldary, oldary1, buttondown);
    ClearAll(hitoval, hitbox, hitpoly, hittext, hitcross);
    ClearAll(StatusString, StatusRect);
    ClearAll(CutRect, markx, marky, edgex, edgey, oldx, oldy, pnum, last, rectFill, object,
             drawcenter, drawtext, TextString, pastebmp, gestureEnded);
    // Zero is VIEW_DEPTH, so firsttime starts with the depth canvas shown.
    ClearAll(start, firsttime, resize, relx, rely);
    rdsRandom = Random{};
    lastpercent = 0;
    ClearAll(step, angle, FarorX, dot_density, offset, show_focaldots, bmpx, bmpy);
    ClearAll(pr_xscale, pr_yscale, pr_aspect, pr_fullscreen, prinfo, bAbort, hDlgAbort, gszDevice,
             gszOutput);
    ClearAll(tmpangle, tmpstep, tmpchecked, RgnDotDens, RgnDotDist, first, RgnPrint, PrintRect);
    ClearAll(szFilter, szFileName, szDirName, ofn, ofn1, lf, cf, pd);
    ClearAll(depthChanged, stereoChanged, szAppName);
}
