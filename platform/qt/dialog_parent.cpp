/*
 * Finds the top-level widget that holds the owner's frame, or null without one.
 */
#include "platform/qt/driver.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/window_frame.h"

namespace platform::qt {

QWidget* DialogParent(HWND owner) {
    WindowFrame* frame = FrameOf(owner);
    return frame ? frame->window() : nullptr;
}

} // namespace platform::qt
