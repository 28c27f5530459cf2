#pragma once
// Scroll-bar actions of Qt as the scroll codes of WM_HSCROLL and WM_VSCROLL.
#include "platform/user/user.h"
#include <QAbstractSlider>

namespace platform::qt {

// SB_ENDSCROLL for an action that has no code of its own.
WPARAM ScrollCode(QAbstractSlider::SliderAction action);

} // namespace platform::qt
