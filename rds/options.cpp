/*
 * Turns the command line into a ParsedCommand that the program can run without checking the
 * options again. ParseCommandLine first walks the arguments, splitting options from file names and
 * checking each value by itself. Once all are known it checks what depends on several of them,
 * such as colour against output format, and pairs the files into pictures. The first thing found
 * wrong ends the parsing with a message, made by Wrong, and nothing is opened or printed here.
 */
#include "rds/options.h"
#include "rds/frame_names.h"
#include "rds/output_file.h"
#include "rds/standard_streams.h"
#include <charconv>
#include <cstring>

// The ranges and defaults here are plain text, tied to no constant: a change to a check in
// ParseCommandLine has to be made here as well.
const char* const kUsage =
    "usage: kavelo-rds [options] DEPTH OUT [DEPTH OUT ...]\n"
    "Makes a random-dot stereogram of each depth picture DEPTH (brightness is height) and\n"
    "writes it to OUT as a 1-bit .bmp, .png or .pbm, by OUT's extension, or in colour as a\n"
    ".png or .ppm. DEPTH - reads standard input; OUT - writes a .pbm (in colour a .ppm) to\n"
    "standard output. A stream of raw PBM, PGM or PPM frames on standard input, DEPTH and\n"
    "OUT -, gives a stream of stereograms, each from the same random start.\n"
    "\n"
    "  --dot-distance N  dots linked at the background, 10 to 200 (default 100)\n"
    "  --dot-density N   the rarer colour about 1 dot in |N|: black for 2 to 10,\n"
    "                    white for -10 to -3 (default 2)\n"
    "  --no-focal-dots   leave out the two black squares at the top\n"
    "  --cross-eyed      for viewing cross-eyed instead of far-eyed\n"
    "  --size WxH        the stereogram's size, up to 32767x32767 (default: the depth\n"
    "                    picture's); the depth picture is the background outside itself\n"
    "  --seed N          the random dots' start, 0 to 4294967295 (default 1, as Kavelo)\n"
    "  --threads N       make the rows on N threads, 1 to 1024 (default: as many as the\n"
    "                    processors the run may use, for a million pixels or more)\n"
    "  --colour          dots of random colours\n"
    "  --texture PICTURE dots of the picture's colours, tiled over the first strip\n"
    "  --frames FIRST-LAST\n"
    "                    DEPTH and OUT are patterns such as depth-%04d.png: makes frames\n"
    "                    FIRST to LAST, each from the same random start (OUT - writes\n"
    "                    them one after another to standard output)\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

namespace {

// Takes the text only if all of it is the number: in 12x the parse stops at the x, short of end,
// and fails. from_chars skips no blanks and takes no leading plus, and it reports a number too
// large for the type as an error. A minus is read for signed types only, so a seed of -1 fails.
template <typename Number> bool ParseNumber(const std::string& text, Number* value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, *value);
    return error == std::errc() && stop == end && !text.empty();
}

// The text is cut at the first x: 640x480 gives 640 and 480, while in 1x2x3 the height would be
// 2x3, which ParseNumber refuses.
bool ParseSize(const std::string& text, std::pair<short, short>* size) {
    const std::size_t x = text.find_first_of("xX");
    int width = 0, height = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), &width) ||
        !ParseNumber(text.substr(x + 1), &height))
        return false;
    // The range is checked while the sides are still int, as narrowing a larger one to short would
    // change it.
    if (width < 1 || width > 32767 || height < 1 || height > 32767) return false;
    *size = {short(width), short(height)};
    return true;
}

// Starts from a fresh command, so none of the options read so far go back with the error.
ParsedCommand Wrong(std::string reason) {
    ParsedCommand command;
    command.kind = ParsedCommand::Kind::Wrong;
    command.wrong = std::move(reason);
    return command;
}

} // namespace

// Options and files may come in any order, so checks between them wait until the loop is over. An
// option given twice keeps its last value. Help and version return at once, whatever follows them,
// but an error in an earlier argument comes first.
ParsedCommand ParseCommandLine(int argc, char** argv) {
    ParsedCommand command;
    RdsOptions& options = command.options;
    std::vector<std::string> files;
    bool optionsEnd = false, density = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone - is shorter than two characters and so counts as a file, the standard stream.
        // After -- everything does, even a name that begins with a dash.
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        std::string value;
        bool hasValue = false;
        // --size=640x480 is split into --size and 640x480. The cut is at the first equals sign, so
        // a texture's name may hold others.
        if (const std::size_t equals = arg.find('=');
            arg.starts_with("--") && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
            hasValue = true;
        }
        const bool takesValue = arg == "--dot-distance" || arg == "--dot-density" ||
                                arg == "--size" || arg == "--threads" || arg == "--seed" ||
                                arg == "--texture" || arg == "--frames";
        if (takesValue && !hasValue) {
            if (i + 1 == argc) return Wrong("option " + arg + " needs a value");
            // The next argument is taken whatever it begins with, which lets --dot-density -3 and
            // --texture - work. The step of i keeps it from being read again as an option or a
            // file.
            value = argv[++i];
        } else if (!takesValue && hasValue) {
            return Wrong("option " + arg + " takes no value");
        }
        int number = 0;
        if (arg == "--help") {
            command.kind = ParsedCommand::Kind::Help;
            return command;
        } else if (arg == "--version") {
            command.kind = ParsedCommand::Kind::Version;
            return command;
        } else if (arg == "--no-focal-dots") {
            options.focalDots = false;
        } else if (arg == "--cross-eyed") {
            options.crossEyed = true;
        } else if (arg == "--dot-distance") {
            if (!ParseNumber(value, &number) || number < 10 || number > 200)
                return Wrong("--dot-distance must be 10 to 200, not '" + value + "'");
            options.dotDistance = short(number);
        } else if (arg == "--dot-density") {
            // The second part shuts out -2 to 1, the gap between the two ranges.
            if (!ParseNumber(value, &number) || number < -10 || number > 10 ||
                (number > -3 && number < 2))
                return Wrong("--dot-density must be -10 to -3 or 2 to 10, not '" + value + "'");
            options.dotDensity = short(number);
            // Noted apart from the value, as giving the default of 2 explicitly must still clash
            // with colour below.
            density = true;
        } else if (arg == "--size") {
            std::pair<short, short> size;
            if (!ParseSize(value, &size))
                return Wrong("--size must be WxH, each 1 to 32767, not '" + value + "'");
            options.size = size;
        } else if (arg == "--threads") {
            if (!ParseNumber(value, &number) || number < 1 || number > kMostThreads)
                return Wrong("--threads must be 1 to " + std::to_string(kMostThreads) + ", not '" +
                             value + "'");
            options.threads = number;
        } else if (arg == "--seed") {
            unsigned long seed = 0;
            // Checked in the wider type before the cast, so that 4294967296 is refused and does
            // not wrap to 0.
            if (!ParseNumber(value, &seed) || seed > 4294967295ul)
                return Wrong("--seed must be 0 to 4294967295, not '" + value + "'");
            options.seed = DWORD(seed);
        } else if (arg == "--frames") {
            // The assignment is intended: the range is stored and tested in one step, and an empty
            // result means the text was no valid range.
            if (!(options.frames = FrameRange(value)))
                return Wrong("--frames must be FIRST-LAST, 0 to 999999999, not '" + value + "'");
        } else if (arg == "--colour") {
            options.colour = true;
        } else if (arg == "--texture") {
            if (value.empty()) return Wrong("--texture needs a picture");
            options.texture = value;
        } else {
            return Wrong("unknown option " + arg);
        }
    }
    // A texture implies colour, though options.colour itself stays false then; whoever reads the
    // options has to look at both.
    const bool colour = options.colour || !options.texture.empty();
    if (options.colour && !options.texture.empty())
        return Wrong("--colour and --texture cannot be used together");
    if (colour && density) return Wrong("--dot-density is for black-and-white dots only");
    // This has to come before the pattern check below, which reads files[0] and files[1].
    if (options.frames && files.size() != 2)
        return Wrong("--frames needs one DEPTH and one OUT pattern, as depth-%04d.png");
    if (files.empty() || files.size() % 2 != 0)
        return Wrong("needs a DEPTH and an OUT file, or several pairs of them");
    // Runs only with --frames. MakeFrames dereferences the DEPTH pattern's FrameNames without a
    // test, relying on this check; OUT alone may be - in place of a pattern.
    for (std::size_t i = 0; options.frames && i < 2; ++i)
        if (!(i == 1 && files[i] == kStandardStream) && !FrameNames::Of(files[i]))
            return Wrong(files[i] + ": a frame pattern holds one %d, %0Nd or %Nd (N up to " +
                         std::to_string(kWidestFrameNumber) + ") and no other %");
    // The count is even by now, so files[i + 1] exists for each i.
    for (std::size_t i = 0; i < files.size(); i += 2) {
        const auto format = OutputFormatOf(files[i + 1], colour);
        if (!format)
            return Wrong(files[i + 1] +
                         ": the output must end in .bmp, .png, .pbm or .ppm, or be -");
        if (!Holds(*format, colour))
            return Wrong(files[i + 1] + (colour
                                             ? ": a colour stereogram is written as .png or .ppm"
                                             : ": a .ppm is written with --colour or --texture"));
        // Both would read the same standard input, and the texture, read first, would leave
        // nothing for the picture.
        if (files[i] == kStandardStream && options.texture == kStandardStream)
            return Wrong("standard input can hold the texture or a depth picture, not both");
        options.pictures.emplace_back(files[i], files[i + 1]);
    }
    return command;
}
