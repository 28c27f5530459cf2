/*
 * Maps a COLOR_* index to a fixed RGB value through a constant table, so the colours don't follow
 * the host's theme.
 */
#include "platform/user/system_colours.h"
#include "platform/user/user.h"

namespace platform::user {

COLORREF SystemColour(int index) {
    // Position is the key: entry n must be the colour whose COLOR_* constant is n, so a row
    // inserted or moved shifts the ones after it.
    static constexpr COLORREF kScheme[] = {
        RGB(192, 192, 192), // COLOR_SCROLLBAR
        RGB(192, 192, 192), // COLOR_BACKGROUND
        RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
        RGB(255, 255, 255), // COLOR_INACTIVECAPTION
        RGB(255, 255, 255), // COLOR_MENU
        RGB(255, 255, 255), // COLOR_WINDOW
        RGB(0, 0, 0),       // COLOR_WINDOWFRAME
        RGB(0, 0, 0),       // COLOR_MENUTEXT
        RGB(0, 0, 0),       // COLOR_WINDOWTEXT
        RGB(255, 255, 255), // COLOR_CAPTIONTEXT
        RGB(192, 192, 192), // COLOR_ACTIVEBORDER
        RGB(192, 192, 192), // COLOR_INACTIVEBORDER
        RGB(255, 255, 255), // COLOR_APPWORKSPACE
        RGB(0, 0, 128),     // COLOR_HIGHLIGHT
        RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192), // COLOR_BTNFACE
        RGB(128, 128, 128), // COLOR_BTNSHADOW
        RGB(128, 128, 128), // COLOR_GRAYTEXT
        RGB(0, 0, 0),       // COLOR_BTNTEXT
        RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    };
    // The bound is the last row's index, 20, and must move with the table. A class background
    // holds index + 1, so passing 6 for COLOR_WINDOW unadjusted would give COLOR_WINDOWFRAME's
    // black.
    if (index < 0 || index > COLOR_BTNHIGHLIGHT) return RGB(0, 0, 0);
    return kScheme[index];
}

} // namespace platform::user
