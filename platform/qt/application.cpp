#include "platform/qt/application.h"
#include "platform/qt/driver.h"
#include "platform/qt/menu_bar.h"
#include <QApplication>

namespace platform::qt {
namespace {

// Whole scale factors only, so that every surface pixel stays crisp; set
// before the application exists.
int& WithRoundedScale(int& argc) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    return argc;
}

} // namespace

struct Application::Parts {
    Parts(int& argc, char** argv) : app(WithRoundedScale(argc), argv) {}
    QApplication app;
    QtDriver driver;
};

Application::Application(int& argc, char** argv) : parts_(std::make_unique<Parts>(argc, argv)) {
    QApplication::setStyle(MakeApplicationStyle());
    // Closing the last Qt window is the program's business (WM_CLOSE).
    QApplication::setQuitOnLastWindowClosed(false);
    // Wayland finds the launcher entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName("org.kavelo.Kavelo");
    user::SetDriver(&parts_->driver);
}

Application::~Application() {
    user::SetDriver(nullptr);
}

} // namespace platform::qt
