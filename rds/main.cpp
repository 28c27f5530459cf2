// kavelo-rds: the program's stereogram, made from depth pictures on the command line.
#include "generator/colour_stereogram.h"
#include "generator/stereogram.h"
#include "rds/cpus.h"
#include "rds/depth_picture.h"
#include "rds/options.h"
#include "rds/output_file.h"
#include "rds/signals.h"
#include "rds/standard_streams.h"
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

namespace {

constexpr int kUnreadable = 1, kWrongOption = 2;
constexpr long kThreadedPixels = 1L << 20;

int Fail(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "kavelo-rds: %s: %s\n", file.c_str(), reason.c_str());
    return kUnreadable;
}

// How a message names a DEPTH or OUT: "-" by the stream it stands for.
std::string Shown(const std::string& path, const char* stream) {
    return path == kStandardStream ? stream : path;
}

int MakeOne(const RdsOptions& options, const ColourPicture* pattern, const std::string& depthPath,
            const std::string& outPath, Random& random) {
    const std::string depthName = Shown(depthPath, "standard input");
    const std::string outName = Shown(outPath, "standard output");
    DepthPicture depth;
    std::string error;
    if (!ReadDepthPicture(depthPath, &depth, &error)) return Fail(depthName, error);
    const short width = options.size ? options.size->first : depth.width;
    const short height = options.size ? options.size->second : depth.height;
    const bool colour = options.colour || pattern;
    const auto out = OutputFile::Create(outPath, width, height, colour, &error);
    if (!out) return Fail(outName, "cannot be written: " + error);
    // Starting threads costs more than a small picture takes.
    const int threads = options.threads                           ? *options.threads
                        : long(width) * height >= kThreadedPixels ? UsableCpus()
                                                                  : 1;
    const StereogramSettings settings{width,
                                      height,
                                      options.dotDistance,
                                      options.dotDensity,
                                      options.focalDots,
                                      options.crossEyed ? kCrossEyed : kFarEyed};
    const auto write = [&out](short y, short, const BYTE* dots) { out->Row(y, dots); };
    if (colour)
        MakeColourStereogram(settings, random, pattern, depth.Rows(), write, threads);
    else
        MakeLargeStereogram(settings, random, depth.Rows(), write, threads);
    if (depth.file && depth.file->Error())
        return Fail(depthName,
                    std::string("cannot be read: ") + std::strerror(depth.file->Error()));
    if (!out->Finish(&error)) return Fail(outName, "cannot be written: " + error);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommand command = ParseCommandLine(argc, argv);
    switch (command.kind) {
    case ParsedCommand::Kind::Help:
        std::fputs(kUsage, stdout);
        return 0;
    case ParsedCommand::Kind::Version:
        std::puts("kavelo-rds 0.9c");
        return 0;
    case ParsedCommand::Kind::Wrong:
        std::fprintf(stderr, "kavelo-rds: %s (kavelo-rds --help lists the options)\n",
                     command.wrong.c_str());
        return kWrongOption;
    case ParsedCommand::Kind::Run:
        break;
    }
    // A file grown past its limit is a write that fails, reported as one, not the end of the
    // process with a new file half made.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    if (!StopOnSignals(&error)) return Fail("kavelo-rds", "cannot start: " + error);
    const RdsOptions& options = command.options;
    // One generator through every picture, as one run of the program.
    Random random(options.seed);
    ColourPicture pattern;
    try {
        if (!options.texture.empty() && !ReadPattern(options.texture, &pattern, &error))
            return Fail(Shown(options.texture, "standard input"), error);
    } catch (const std::bad_alloc&) {
        return Fail(Shown(options.texture, "standard input"), kNoMemory);
    }
    const ColourPicture* texture = options.texture.empty() ? nullptr : &pattern;
    for (const auto& [depthPath, outPath] : options.pictures) {
        // What a picture needs is taken as it is made; a machine that has not that much memory
        // fails the run, the new file removed.
        try {
            if (const int status = MakeOne(options, texture, depthPath, outPath, random);
                status != 0)
                return status;
        } catch (const std::bad_alloc&) {
            return Fail(Shown(depthPath, "standard input"), kNoMemory);
        } catch (const std::system_error& failure) {
            return Fail(Shown(depthPath, "standard input"), failure.what());
        }
    }
    return 0;
}
