#pragma once
// The process entry of a program on the layer.

namespace platform {

// Starts the window layer on Qt and runs the program's WINMAIN with the file
// named on the command line; returns the process's exit status. A program
// that answers options of its own before any display is opened calls it
// from its own main, the others link platform_entry_main.
int RunProgram(int argc, char** argv);

} // namespace platform
