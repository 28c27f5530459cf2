#pragma once
// The options of the command line that are answered before any display is
// opened; every other argument is the file to open.

// The text that `argument` asks the program to print instead of starting:
// the usage for "--help", the version for "--version"; nullptr for any other.
const char* InfoText(const char* argument);
