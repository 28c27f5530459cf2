#pragma once
// A window's scroll bar: it reports the user's actions on it as scroll codes of bar
// `which` (SB_HORZ, SB_VERT or SB_CTL) and leaves the thumb where the program last put it,
// except while it is dragged.
#include "platform/user/driver.h"
#include <QScrollBar>

namespace platform::qt {

class WindowScrollBar : public QScrollBar {
  public:
    WindowScrollBar(HWND hwnd, int which, QWidget* parent);
    // Shows the program's state of the bar. A new range or place alone is painted into the
    // window's backing store and put with the window's other drawing of the turn, where it
    // can be (see StorePut); anything else, by Qt's paint.
    void showState(const user::ScrollState& s);

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void sliderChange(SliderChange change) override;

  private:
    void acted(int action);
    void dragged(int pos);
    void released();
    void paintIntoStore();

    HWND hwnd_;
    int which_;
    int wheel_ = 0;        // eighths of a degree not yet a whole notch
    bool held_ = false;    // changes are painted into the store, not asked of Qt
    bool changed_ = false; // ... and one came while held
};

QScrollBar* MakeWindowScrollBar(HWND hwnd, int which, QWidget* parent);

} // namespace platform::qt
