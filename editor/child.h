#pragma once
// The edit window: the scrollable view of the depth canvas and of the
// stereogram, and the hub of the editor's drawing.
#include "common/window.h"

class ChildWindow final : public Window {
  public:
    static const char szClassName[];
    static BOOL Register();
    // Creates the edit window in the parent's client area and shows it with
    // the program's start-up show state.
    explicit ChildWindow(HWND parent);
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Paint();
};
