// The process entry: starts the window layer on Qt and runs the program's
// WINMAIN.
#include "platform/qt/application.h"
#include "platform/user/user.h"

int main(int argc, char** argv) {
    platform::qt::Application app(argc, argv);
    char noCommandLine[] = "";
    return WINMAIN(platform::kInstanceFirst, 0, noCommandLine, SW_SHOWNORMAL);
}
