#pragma once
// Where the pointer is, without asking the window system each time: on X a
// question is a round trip to the server, and every message the layer makes
// carries the pointer's place.
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>

namespace platform::qt {

class PointerWatch : public QObject {
  public:
    PointerWatch();
    ~PointerWatch() override;
    QPoint Position() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // While the pointer is over one of our windows, the window system tells
    // of each move it makes there. Once it leaves, a window goes from under
    // it, a press's grab ends, a drag takes it or a modal window blocks the
    // one under it, moves can go untold: an answer asks, and stands for a
    // millisecond, the grain of a message's time.
    bool known_ = false;
    QPoint position_;
    mutable QElapsedTimer asked_;
    mutable QPoint answer_;
};

} // namespace platform::qt
