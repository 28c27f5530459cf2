#pragma once
// Standard input and output as a DEPTH and an OUT named "-": input read as a file, output made
// in a file of no name and copied out once complete, so that the readers and writers work on
// files whatever the streams are.
#include <string>

inline constexpr const char* kStandardStream = "-";

// A name the readers can open for standard input's bytes: standard input itself when it is a
// file, else a file of no name holding all it gave, after the bytes `start` already read from
// it. Empty with the reason in *error.
std::string StandardInputFile(std::string* error, const std::string& start = "");

// A file of no name in the temporary folder, gone with the process: its descriptor, or -1 with
// errno set.
int UnnamedFile();

// Copies the file's bytes from its start to standard output: 0, or the system's error number.
int CopyToStandardOutput(int fd);
