// kavelo-rds runs where there is no display and no desktop session: of the libraries the loader
// maps for it, none is Qt's, X's, a graphics driver's or DBus's, however it was built.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The names of the libraries the loader maps for the program, as ldd lists them.
std::vector<std::string> LoadedLibraries(const std::string& program) {
    std::vector<std::string> names;
    std::FILE* listing = popen(("ldd '" + program + "'").c_str(), "r");
    if (!listing) return names;
    char line[4096];
    while (std::fgets(line, sizeof line, listing)) {
        std::string name(line);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_first_of(" \t\n"));
        names.push_back(name.substr(name.find_last_of('/') + 1));
    }
    pclose(listing);
    return names;
}

} // namespace

TEST(RdsLibraries, NoneOfAWindowSystem) {
    const std::vector<std::string> names = LoadedLibraries(KAVELO_RDS);
    const auto loads = [&](const std::string& start) {
        for (const std::string& name : names)
            if (name.starts_with(start)) return true;
        return false;
    };
    // The listing was read: the picture libraries are in it.
    EXPECT_TRUE(loads("libpng") && loads("libjpeg")) << testing::PrintToString(names);
    for (const char* start : {"libQt", "libX", "libxcb", "libxkb", "libwayland", "libGL", "libEGL",
                              "libdbus", "libfontconfig", "libfreetype", "libcups"})
        EXPECT_FALSE(loads(start)) << start << ": " << testing::PrintToString(names);
}
