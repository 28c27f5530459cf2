/*
 * Looks a slider action up in a small constant table from top to bottom; an action without a row,
 * such as SliderNoAction, falls through to SB_ENDSCROLL, which WindowScrollBar::acted takes as
 * nothing to report.
 */
#include "platform/qt/scroll_table.h"

namespace platform::qt {

WPARAM ScrollCode(QAbstractSlider::SliderAction action) {
    struct Row {
        QAbstractSlider::SliderAction action;
        WPARAM code;
    };
    static constexpr Row kRows[] = {
        {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
        {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
        {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
        {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
        {QAbstractSlider::SliderToMinimum, SB_TOP},
        {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
        {QAbstractSlider::SliderMove, SB_THUMBTRACK},
    };
    for (const Row& row : kRows)
        if (row.action == action) return row.code;
    return SB_ENDSCROLL;
}

} // namespace platform::qt
