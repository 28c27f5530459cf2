// The process entry: starts the window layer on Qt and runs the program's
// WINMAIN with the file named on the command line.
#include "platform/entry/entry.h"
#include "platform/entry/session_end.h"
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

// A platform that draws without a display server (offscreen, vnc), chosen
// by the user.
bool DrawsWithoutServer() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && *platform && std::strncmp(platform, "xcb", 3) != 0 &&
           std::strncmp(platform, "wayland", 7) != 0;
}

} // namespace

int platform::RunProgram(int argc, char** argv) {
    const char* slash = std::strrchr(argv[0], '/');
    const char* name = slash ? slash + 1 : argv[0];
    // The program places its own windows (the intro box, the dialogs), which
    // a Wayland client may not do: it runs on X, under Wayland through
    // XWayland. Without a display Qt would end the process with a report
    // about its plugins that does not say what is missing.
    if (!DrawsWithoutServer()) {
        if (!Set("DISPLAY")) {
            if (Set("WAYLAND_DISPLAY"))
                std::fprintf(stderr,
                             "%s: needs an X display: on Wayland start it through XWayland "
                             "(WAYLAND_DISPLAY is set, DISPLAY is not)\n",
                             name);
            else
                std::fprintf(stderr,
                             "%s: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                             name);
            return 1;
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    platform::qt::Application app(argc, argv);
    platform::entry::WatchForSessionEnd();
    // Qt has taken its own options out; what is left is the file to open.
    char noFile[] = "";
    return WINMAIN(platform::kInstanceFirst, 0, argc > 1 ? argv[1] : noFile, SW_SHOWNORMAL);
}
