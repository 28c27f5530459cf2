// The process entry: starts the window layer on Qt and runs the program's
// WINMAIN with the file named on the command line.
#include "platform/entry/entry.h"
#include "platform/qt/application.h"
#include "platform/user/user.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt's X11 and Wayland platforms need a display server; without one Qt ends
// the process with a report about its plugins that does not say what is missing.
// Other platforms (offscreen, vnc) draw without one.
bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0 &&
        std::strncmp(platform, "wayland", 7) != 0)
        return true;
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

} // namespace

int platform::RunProgram(int argc, char** argv) {
    if (!HasDisplay()) {
        const char* slash = std::strrchr(argv[0], '/');
        std::fprintf(stderr, "%s: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                     slash ? slash + 1 : argv[0]);
        return 1;
    }
    platform::qt::Application app(argc, argv);
    // Qt has taken its own options out; what is left is the file to open.
    char noFile[] = "";
    return WINMAIN(platform::kInstanceFirst, 0, argc > 1 ? argv[1] : noFile, SW_SHOWNORMAL);
}
