#pragma once
// What kavelo-rds is asked to do, from its command line.
#include "generator/random.h"
#include <optional>
#include <string>
#include <vector>

struct RdsOptions {
    short dotDistance = 100;
    short dotDensity = 2;
    bool focalDots = true;
    bool crossEyed = false;
    // The stereogram's size; by default each depth picture's own.
    std::optional<std::pair<short, short>> size;
    // The generator's start, as the program's by default.
    DWORD seed = Random().State();
    // Threads to make the rows on; by default chosen by the picture and the processors.
    std::optional<int> threads;
    // Dots of random colours, or of the colours of a pattern picture, instead of black and white.
    bool colour = false;
    std::string texture;
    // Frames FIRST to LAST of one DEPTH and OUT pattern, each from the generator's start.
    std::optional<std::pair<long, long>> frames;
    // DEPTH OUT, in turn; with frames the one pair of patterns.
    std::vector<std::pair<std::string, std::string>> pictures;
};

// What the command line asks: a run, the usage or the version, or a wrong option with its
// one-line reason.
struct ParsedCommand {
    enum class Kind { Run, Help, Version, Wrong } kind = Kind::Run;
    RdsOptions options;
    std::string wrong;
};

ParsedCommand ParseCommandLine(int argc, char** argv);

constexpr int kMostThreads = 1024;

// The usage text --help prints.
extern const char* const kUsage;
