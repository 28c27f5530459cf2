// The help viewer: a window of its own, beside the program's, with a text
// browser on the help pages. Modal dialogs do not block it, so their Help
// button's page can be read while they are open; it opens beside the window
// that asked for it and leaves the keyboard there.
#include "platform/qt/help_viewer.h"
#include "platform/qt/driver.h"
#include "platform/user/host.h"
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <algorithm>

namespace platform::qt {
namespace {

// Narrower than this a page is hard to read; it then covers the window instead.
constexpr int kNarrowest = 240;

class HelpBrowser final : public QTextBrowser {
  public:
    HelpBrowser() {
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setOpenExternalLinks(false);
        resize(560, 520);
        connect(this, &QTextBrowser::sourceChanged, this, [this] { Retitle(); });
    }

    void Show(const QUrl& page) {
        setSource(page);
        show();
        raise();
    }

    // Right of the window, or left of it where the screen has no room
    // there; on a screen too small for either, narrowed to the wider side.
    // Its top is level with the window's, all of it on the screen.
    void PlaceBeside(const QWidget* window) {
        const QScreen* screen = window->screen();
        if (!screen) return;
        const QRect area = screen->availableGeometry();
        const QRect beside = window->frameGeometry();
        const QSize margins = frameGeometry().size() - size();
        const int right = area.right() - beside.right(), left = beside.left() - area.left();
        const int wanted = width() + margins.width();
        const int outer = std::clamp(std::max(left, right), std::min(kNarrowest, wanted), wanted);
        const bool onRight = right >= wanted || (left < wanted && right >= left);
        resize(outer - margins.width(), std::min(height(), area.height() - margins.height()));
        const int x = onRight ? beside.right() + 1 : beside.left() - outer;
        const int highest = std::max(area.top(), area.bottom() + 1 - (height() + margins.height()));
        move(std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - outer)),
             std::clamp(beside.top(), area.top(), highest));
    }

  protected:
    // A link names another page by its resource name; a page opened by its
    // context number has that number as its name.
    QVariant loadResource(int type, const QUrl& name) override {
        if (type != QTextDocument::HtmlResource) return QTextBrowser::loadResource(type, name);
        const std::optional<std::string> page = user::HelpPageText(name.path().toStdString());
        if (!page) return QVariant();
        return QString::fromStdString(*page);
    }

  private:
    void Retitle() { setWindowTitle(documentTitle()); }
};

QPointer<HelpBrowser>& Viewer() {
    static QPointer<HelpBrowser> viewer;
    return viewer;
}

} // namespace

QTextBrowser* HelpViewer() {
    return Viewer();
}

void QtDriver::ShowHelpPage(LPCSTR page) {
    if (!Viewer()) {
        Viewer() = new HelpBrowser;
        if (const QWidget* asking = QApplication::activeWindow()) Viewer()->PlaceBeside(asking);
    }
    Viewer()->Show(QUrl(IS_INTRESOURCE(page)
                            ? QString::number(reinterpret_cast<std::uintptr_t>(page))
                            : QString::fromLatin1(page)));
}

void QtDriver::CloseHelp() {
    delete Viewer().data();
}

} // namespace platform::qt
