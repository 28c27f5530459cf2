#pragma once
// Gestures sent to the edit window as the window system sends them, and
// the depth canvas read back as greys.
#include "tests/shell/program.h"

namespace test {

class Drawing : public Program {
  public:
    using Program::Command;
    // The left button's messages at a client point of the edit window.
    void Press(int x, int y, WPARAM keys = MK_LBUTTON) { Send(WM_LBUTTONDOWN, keys, x, y); }
    void Drag(int x, int y, WPARAM keys = MK_LBUTTON) { Send(WM_MOUSEMOVE, keys, x, y); }
    void Release(int x, int y, WPARAM keys = 0) { Send(WM_LBUTTONUP, keys, x, y); }
    // A press, a drag to each point in turn and the release at the last, each
    // followed by the paints it causes.
    void Gesture(std::initializer_list<POINT> points) {
        const POINT* p = points.begin();
        Press(p->x, p->y);
        Pump();
        for (++p; p != points.end(); ++p) {
            Drag(p->x, p->y);
            Pump();
        }
        Release(points.end()[-1].x, points.end()[-1].y);
        Pump();
    }

  private:
    void Send(UINT msg, WPARAM keys, int x, int y) {
        SendMessage(Edit(), msg, keys, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
};

inline void ExpectRect(const RECT& r, RECT want, const std::string& what = "") {
    EXPECT_EQ(r.left, want.left) << what;
    EXPECT_EQ(r.top, want.top) << what;
    EXPECT_EQ(r.right, want.right) << what;
    EXPECT_EQ(r.bottom, want.bottom) << what;
}

// The grey of a pixel read as R = G = B, or -1 for any other colour.
inline int Grey(std::uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r == g && g == b ? r : -1;
}

} // namespace test
