// A top-level frame takes drags of local files while the core says a window
// under the pointer takes them, and hands the drop to the core.
#include "platform/qt/file_drop.h"
#include "platform/qt/driver.h"
#include "platform/qt/window_frame.h"
#include "platform/user/host.h"
#include <QDropEvent>
#include <QUrl>

namespace platform::qt {
namespace {

const QString kFilterName = QStringLiteral("fileDrops");

class FileDropFilter final : public QObject {
  public:
    FileDropFilter(HWND hwnd, QObject* frame) : QObject(frame), hwnd_(hwnd) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::DragEnter:
            // Taken wherever it enters, so that its moves follow: each move
            // says whether the window under it takes the files.
            Enter(*static_cast<QDragEnterEvent*>(e));
            return true;
        case QEvent::DragMove:
            Consider(*static_cast<QWidget*>(watched), *static_cast<QDragMoveEvent*>(e));
            return true;
        case QEvent::Drop:
            Drop(*static_cast<QWidget*>(watched), *static_cast<QDropEvent*>(e));
            return true;
        default:
            return false;
        }
    }

  private:
    QPoint ScreenPoint(const QWidget& frame, const QDropEvent& e) const {
        return frame.mapToGlobal(e.position().toPoint());
    }

    void Enter(QDragEnterEvent& e) const {
        if (DroppedFiles(*e.mimeData()).empty()) {
            e.ignore();
            return;
        }
        e.setDropAction(Qt::CopyAction);
        e.accept();
    }

    void Consider(const QWidget& frame, QDragMoveEvent& e) const {
        const bool taken = !DroppedFiles(*e.mimeData()).empty() &&
                           user::TakesFilesAt(hwnd_, ScreenPoint(frame, e));
        if (!taken) {
            e.ignore();
            return;
        }
        // The files are only read: whatever the source proposes, they are copied.
        e.setDropAction(Qt::CopyAction);
        e.accept();
    }

    void Drop(const QWidget& frame, QDropEvent& e) const {
        const std::vector<std::string> paths = DroppedFiles(*e.mimeData());
        const QPoint screen = ScreenPoint(frame, e);
        if (paths.empty() || !user::TakesFilesAt(hwnd_, screen)) {
            e.ignore();
            return;
        }
        user::OnFilesDropped(hwnd_, screen, paths);
        e.setDropAction(Qt::CopyAction);
        e.accept();
    }

    HWND hwnd_;
};

} // namespace

std::vector<std::string> DroppedFiles(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
        paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

void QtDriver::AcceptFiles(HWND hWnd, bool accept) {
    WindowFrame* frame = FrameOf(hWnd);
    if (!frame) return;
    frame->setAcceptDrops(accept);
    // Qt brings the frame no drags while it does not accept them: its filter
    // stays once made.
    if (!accept || frame->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new FileDropFilter(hWnd, frame);
    filter->setObjectName(kFilterName);
    frame->installEventFilter(filter);
}

} // namespace platform::qt
