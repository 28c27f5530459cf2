// The process main of a program with no options of its own.
#include "platform/entry/entry.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv);
}
