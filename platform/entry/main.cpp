// The process entry: starts Qt and runs the program's WINMAIN.
#include "platform/user/user.h"
#include <QApplication>

int main(int argc, char** argv) {
    // Whole scale factors only, so that every surface pixel stays crisp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    // Closing the last Qt window is the program's business (WM_CLOSE).
    QApplication::setQuitOnLastWindowClosed(false);
    char noCommandLine[] = "";
    return WINMAIN(platform::kInstanceFirst, 0, noCommandLine, SW_SHOWNORMAL);
}
