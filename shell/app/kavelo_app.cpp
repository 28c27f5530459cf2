// The executable's own part: the resources stand in the layer's registry
// before the layer's entry calls WINMAIN, and the options that need no
// display are answered before it opens one.
#include "platform/entry/entry.h"
#include "resources/resources.h"
#include "shell/command_line.h"
#include <cstdio>

namespace {

[[maybe_unused]] const bool resourcesRegistered = (RegisterResources(), true);

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (const char* text = InfoText(argv[1])) {
            std::fputs(text, stdout);
            return 0;
        }
    }
    return platform::RunProgram(argc, argv);
}
