// The printing module as the driver finds and loads it: from its place beside
// the program, and with a clear fault, not a crash, when what is there is no module.
#include "platform/qt/print_module.h"
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(PrintModule, IsFoundBesideTheProgram) {
    const qt::LoadedPrintModule& printing = qt::Printing();
    ASSERT_NE(printing.module, nullptr) << printing.fault;
    EXPECT_EQ(&qt::Printing(), &printing); // loaded once
}

TEST(PrintModule, ThatCannotBeLoadedGivesAFaultNamingIt) {
    QTemporaryDir dir;
    const std::filesystem::path notALibrary =
        std::filesystem::path(dir.path().toStdString()) / "text.so";
    std::ofstream(notALibrary) << "not a library\n";
    for (const std::filesystem::path& path :
         {std::filesystem::path(dir.path().toStdString()) / "none.so", notALibrary}) {
        const qt::LoadedPrintModule loaded = qt::LoadPrintModule(path);
        EXPECT_EQ(loaded.module, nullptr) << path;
        EXPECT_NE(loaded.fault.find(path.string()), std::string::npos) << loaded.fault;
    }
}

} // namespace
