#pragma once
// Windows that several test programs start from, all recording their messages.
#include "tests/support/recorder.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace test {

// A shown top-level window with a bordered child.
class WindowWithChild : public testing::Test {
  protected:
    void SetUp() override {
        main = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
        child = r.create(WS_CHILD | WS_BORDER | WS_VISIBLE, 50, 40, 100, 80, main);
        platform::seam::PumpUntilIdle();
        r.clear();
    }
    Recorder r;
    HWND main = 0, child = 0;
};

// A main window with a child that has both scroll bars, as the edit window does.
class WindowWithBars : public testing::Test {
  protected:
    void SetUp() override {
        main = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600);
        edit = r.create(0x40B00000 | WS_VISIBLE, 80, 10, 300, 200, main);
        SetScrollRange(edit, SB_HORZ, 0, 340, TRUE);
        SetScrollRange(edit, SB_VERT, 0, 280, TRUE);
        platform::seam::PumpUntilIdle();
        r.clear();
    }
    // The scroll messages of that kind, as (code, position).
    std::vector<std::pair<WPARAM, short>> codes(UINT msg) {
        std::vector<std::pair<WPARAM, short>> out;
        for (const Seen& s : r.only(msg))
            out.emplace_back(s.wParam, static_cast<short>(LOWORD(s.lParam)));
        return out;
    }
    Recorder r;
    HWND main = 0, edit = 0;
};

} // namespace test
