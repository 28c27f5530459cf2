// The help viewer: a window of its own, beside the program's, with a text
// browser on the help pages. Modal dialogs do not block it, so their Help
// button's page can be read while they are open.
#include "platform/qt/help_viewer.h"
#include "platform/qt/driver.h"
#include "platform/user/host.h"
#include <QPointer>
#include <QTextBrowser>

namespace platform::qt {
namespace {

class HelpBrowser final : public QTextBrowser {
  public:
    HelpBrowser() {
        setAttribute(Qt::WA_DeleteOnClose);
        setOpenExternalLinks(false);
        resize(560, 520);
        connect(this, &QTextBrowser::sourceChanged, this, [this] { Retitle(); });
    }

    void Show(const QUrl& page) {
        setSource(page);
        show();
        raise();
        activateWindow();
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
    if (!Viewer()) Viewer() = new HelpBrowser;
    Viewer()->Show(QUrl(IS_INTRESOURCE(page)
                            ? QString::number(reinterpret_cast<std::uintptr_t>(page))
                            : QString::fromLatin1(page)));
}

void QtDriver::CloseHelp() {
    delete Viewer().data();
}

} // namespace platform::qt
