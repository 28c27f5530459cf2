// kavelo-rds: the program's stereogram, made from depth pictures on the command line.
#include "generator/colour_stereogram.h"
#include "generator/row_runs.h"
#include "generator/stereogram.h"
#include "rds/cpus.h"
#include "rds/depth_picture.h"
#include "rds/frame_names.h"
#include "rds/frame_stream.h"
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

// One stereogram: its depth picture at depthPath and its OUT, each with the name a message
// gives it.
struct Job {
    std::string depthPath, depthName, outPath, outName;
};

Job JobOf(const std::string& depthPath, const std::string& outPath) {
    return {depthPath, Shown(depthPath, "standard input"), outPath,
            Shown(outPath, "standard output")};
}

int MakeOne(const RdsOptions& options, const ColourPicture* pattern, const Job& job,
            Random& random) {
    DepthPicture depth;
    std::string error;
    if (!ReadDepthPicture(job.depthPath, &depth, &error)) return Fail(job.depthName, error);
    const short width = options.size ? options.size->first : depth.width;
    const short height = options.size ? options.size->second : depth.height;
    const bool colour = options.colour || pattern;
    // Starting threads costs more than a small picture takes.
    const int threads = options.threads                           ? *options.threads
                        : long(width) * height >= kThreadedPixels ? UsableCpus()
                                                                  : 1;
    const auto out = OutputFile::Create(job.outPath, width, height, colour, threads, &error);
    if (!out) return Fail(job.outName, "cannot be written: " + error);
    const StereogramSettings settings{width,
                                      height,
                                      options.dotDistance,
                                      options.dotDensity,
                                      options.focalDots,
                                      options.crossEyed ? kCrossEyed : kFarEyed};
    const auto write = [&out](short y, short, const BYTE* dots) { out->Row(y, dots); };
    // A thread's depth rows are read together, as it makes them.
    const DepthRowReader read = depth.Rows(RowsPerRun(width, height, threads));
    if (colour)
        MakeColourStereogram(settings, random, pattern, read, write, threads);
    else
        MakeLargeStereogram(settings, random, read, write, threads);
    if (depth.file && depth.file->Error())
        return Fail(job.depthName,
                    std::string("cannot be read: ") + std::strerror(depth.file->Error()));
    if (!out->Finish(&error)) return Fail(job.outName, "cannot be written: " + error);
    return 0;
}

// What a picture needs is taken as it is made; a machine that has not that much memory fails
// the run, the new file removed.
int MakeSafely(const RdsOptions& options, const ColourPicture* pattern, const Job& job,
               Random& random) {
    try {
        return MakeOne(options, pattern, job, random);
    } catch (const std::bad_alloc&) {
        return Fail(job.depthName, kNoMemory);
    } catch (const std::system_error& failure) {
        return Fail(job.depthName, failure.what());
    }
}

// Frames of a sequence, each from the generator's start, so that the dots hold still and only
// the scene moves; the first that fails stops the run, those before it whole.
int MakeFrames(const RdsOptions& options, const ColourPicture* pattern, Random& random) {
    const auto& [depthPattern, outPattern] = options.pictures.front();
    const FrameNames depthNames = *FrameNames::Of(depthPattern);
    const auto outNames = FrameNames::Of(outPattern);
    const Random start = random;
    for (long frame = options.frames->first; frame <= options.frames->second; ++frame) {
        Job job = JobOf(depthNames(frame), outNames ? (*outNames)(frame) : outPattern);
        const std::string which = "frame " + std::to_string(frame) + ": ";
        job.depthName.insert(0, which);
        job.outName.insert(0, which);
        random = start;
        if (const int status = MakeSafely(options, pattern, job, random); status != 0)
            return status;
    }
    return 0;
}

// Standard input to standard output: a stream of raw netpbm frames gives a stream of
// stereograms, each from the generator's start; anything else is one picture.
int MakeStream(const RdsOptions& options, const ColourPicture* pattern, Random& random) {
    FrameStream stream;
    std::string error;
    if (!stream.Starts()) {
        const std::string path = StandardInputFile(&error, stream.Read());
        if (path.empty()) return Fail("standard input", error);
        Job job = JobOf(kStandardStream, kStandardStream);
        job.depthPath = path;
        return MakeSafely(options, pattern, job, random);
    }
    const Random start = random;
    for (long frame = 1;; ++frame) {
        Job job = JobOf(kStandardStream, kStandardStream);
        const std::string which = ": frame " + std::to_string(frame);
        job.depthName += which;
        job.outName += which;
        switch (stream.Next(&job.depthPath, &error)) {
        case FrameStream::Taken::End:
            return 0;
        case FrameStream::Taken::Failed:
            return Fail(job.depthName, error);
        case FrameStream::Taken::Frame:
            break;
        }
        random = start;
        if (const int status = MakeSafely(options, pattern, job, random); status != 0)
            return status;
    }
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
    if (options.frames) return MakeFrames(options, texture, random);
    for (const auto& [depthPath, outPath] : options.pictures) {
        const int status = depthPath == kStandardStream && outPath == kStandardStream
                               ? MakeStream(options, texture, random)
                               : MakeSafely(options, texture, JobOf(depthPath, outPath), random);
        if (status != 0) return status;
    }
    return 0;
}
