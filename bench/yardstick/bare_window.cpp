// A bare Qt window: a menu bar over a 600 x 400 widget. Started by the start-up benchmark
// with a pipe's number in KAVELO_BENCH_STARTUP_FD, it writes the moment of its first paint
// and its anonymous memory then, as the program's own child does, and ends.
#include "bench/yardstick/child_report.h"
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cstdlib>

namespace {

class Canvas : public QWidget {
  public:
    explicit Canvas(int fd) : fd_(fd) { setFixedSize(600, 400); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::black);
        if (painted_ != 0) return;
        painted_ = bench::Now();
        // reported once the paint has reached the window, as the program's is
        QTimer::singleShot(0, [this] {
            bench::Report(fd_, painted_);
            QApplication::quit();
        });
    }

  private:
    int fd_;
    double painted_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    const char* fd = std::getenv("KAVELO_BENCH_STARTUP_FD");
    if (!fd) return 2;
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("&New");
    file->addAction("E&xit");
    window.setCentralWidget(new Canvas(std::atoi(fd)));
    window.show();
    return app.exec();
}
