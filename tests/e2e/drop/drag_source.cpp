// Another program's window that offers files: a press in it starts a drag of
// their URLs (text/uri-list), as a file manager's would, which the window
// system carries to whatever window the pointer is released over.
//   drag_source FILE...
// The window is titled "Drag Source". Once a drag ends it prints "taken" or
// "refused" and stays three seconds more, as the taker asks the files'
// names of it after the drop.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class Source final : public QWidget {
  public:
    explicit Source(QList<QUrl> urls) : urls_(std::move(urls)) {
        setWindowTitle("Drag Source");
        resize(100, 100);
    }

  protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(urls_);
        drag->setMimeData(data);
        const bool taken = drag->exec(Qt::CopyAction) != Qt::IgnoreAction;
        std::printf("%s\n", taken ? "taken" : "refused");
        std::fflush(stdout);
        QTimer::singleShot(3000, qApp, &QApplication::quit);
    }

  private:
    QList<QUrl> urls_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i)
        urls.append(
            QUrl::fromLocalFile(QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath()));
    Source source(urls);
    // Clear of the edit window, in the main window's empty right part.
    source.move(1100, 780);
    source.show();
    return app.exec();
}
