/*
 * Compares one argument, whole and case-sensitive, with the options that are answered by text
 * alone.
 */
#include "shell/command_line.h"
#include <cstring>

namespace {

constexpr const char kUsage[] =
    "usage: kavelo [PICTURE]\n"
    "Draw a depth picture and make a random-dot stereogram of it.\n"
    "  PICTURE      a picture to open as the depth picture (.bmp, PNG,\n"
    "               JPEG, PGM, PPM, TIFF, WebP)\n"
    "  --help       show this help\n"
    "  --version    show the version\n";

constexpr const char kVersion[] = "kavelo 0.9c\n";

} // namespace

// The text returned is a constant of this file, so the caller must not free it.
const char* InfoText(const char* argument) {
    if (std::strcmp(argument, "--help") == 0) return kUsage;
    if (std::strcmp(argument, "--version") == 0) return kVersion;
    return nullptr;
}
