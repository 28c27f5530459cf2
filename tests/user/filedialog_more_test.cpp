// File dialogs: a save takes a name that does not exist yet, and paths go
// between the record and the file system in the local 8-bit encoding.
#include "platform/user/seam.h"
#include "platform/win16.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

// One record shared by opening and saving, as the program keeps it: it asks
// for existing files and folders.
class SharedRecord : public testing::Test {
  protected:
    void SetUp() override {
        // One folder per test and process: ctest runs the tests side by side.
        dir = std::filesystem::temp_directory_path() /
              ("filedialog_more_" + std::to_string(getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        folder = dir.string();
        std::strcpy(buffer, "*.bmp");
        ofn = OPENFILENAME{};
        ofn.lStructSize = 72;
        ofn.lpstrFilter = "Bitmaps (*.bmp)\0*.bmp\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = sizeof buffer;
        ofn.lpstrInitialDir = folder.c_str();
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        seam::ForgetShownDialogs();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Touch(const std::string& name) {
        const std::string path = (dir / name).string();
        if (std::FILE* f = std::fopen(path.c_str(), "w")) std::fclose(f);
        return path;
    }
    std::filesystem::path dir;
    std::string folder;
    char buffer[200];
    OPENFILENAME ofn;
};

TEST_F(SharedRecord, SavingTakesANewNameButNotAMissingFolder) {
    const std::string fresh = (dir / "stereogram.bmp").string();
    seam::AnswerNextFileDialog(fresh);
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(buffer, fresh.c_str());
    EXPECT_TRUE(seam::MessageBoxesShown().empty());

    seam::AnswerNextFileDialog((dir / "no such folder" / "rds.bmp").string());
    seam::AnswerNextMessageBox(IDOK);
    seam::CancelNextFileDialog();
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(seam::MessageBoxesShown().size(), 1u);
    EXPECT_NE(seam::MessageBoxesShown()[0].text.find("Path does not exist"), std::string::npos);

    // Opening the same name still wants the file.
    seam::AnswerNextFileDialog((dir / "missing.bmp").string());
    seam::AnswerNextMessageBox(IDOK);
    seam::CancelNextFileDialog();
    EXPECT_FALSE(GetOpenFileName(&ofn));
    ASSERT_EQ(seam::MessageBoxesShown().size(), 2u);
    EXPECT_NE(seam::MessageBoxesShown()[1].text.find("File not found"), std::string::npos);
}

// Accepting the start name "*.bmp" as it stands lists by it and asks again:
// no file of that name is made or looked for.
TEST_F(SharedRecord, AWildcardNameAsksAgain) {
    const std::string picture = Touch("depth.bmp");
    for (bool save : {true, false}) {
        seam::ForgetShownDialogs();
        std::strcpy(buffer, "*.bmp");
        seam::AnswerNextFileDialog((dir / "*.bmp").string());
        seam::AnswerNextFileDialog((dir / "d?pth.bmp").string());
        seam::AnswerNextFileDialog(picture);
        if (save) seam::AnswerNextMessageBox(IDYES); // replace depth.bmp
        ASSERT_TRUE(save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn)) << save;
        EXPECT_STREQ(buffer, picture.c_str()) << save;
        ASSERT_EQ(seam::FileDialogsShown().size(), 3u) << save;
        EXPECT_EQ(seam::FileDialogsShown()[1].fileName, "*.bmp") << save;
        EXPECT_EQ(seam::MessageBoxesShown().size(), save ? 1u : 0u) << save;
    }
}

TEST_F(SharedRecord, PathsAreInTheLocalEncoding) {
    const std::string picture = Touch("\xC3\xB6.bmp"); // "ö.bmp" in UTF-8
    seam::AnswerNextFileDialog(picture);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(buffer, picture.c_str());
    EXPECT_STREQ(buffer + ofn.nFileOffset, "\xC3\xB6.bmp");
    EXPECT_STREQ(buffer + ofn.nFileExtension, "bmp");
    std::FILE* opened = std::fopen(buffer, "r");
    EXPECT_NE(opened, nullptr);
    if (opened) std::fclose(opened);

    // The next dialog starts from that name, in a folder named the same way.
    const std::filesystem::path pictures = dir / "Bilder \xC3\xBC";
    std::filesystem::create_directories(pictures);
    const std::string start = pictures.string();
    ofn.lpstrInitialDir = start.c_str();
    std::strcpy(buffer, "\xC3\xA4 start.bmp");
    seam::CancelNextFileDialog();
    EXPECT_FALSE(GetSaveFileName(&ofn));
    ASSERT_EQ(seam::FileDialogsShown().size(), 2u);
    EXPECT_EQ(seam::FileDialogsShown()[1].fileName, "\xC3\xA4 start.bmp");
    EXPECT_EQ(seam::FileDialogsShown()[1].directory, std::filesystem::canonical(pictures).string());
}

TEST_F(SharedRecord, TheBufferMustHoldTheEncodedPathAndItsZero) {
    const std::string picture = Touch("\xC3\xB6\xC3\xA4\xC3\xBC.bmp");
    ofn.nMaxFile = static_cast<DWORD>(picture.size()); // no room for the zero
    seam::AnswerNextFileDialog(picture);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_STREQ(buffer, "*.bmp");

    ofn.nMaxFile = static_cast<DWORD>(picture.size() + 1);
    seam::AnswerNextFileDialog(picture);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(buffer, picture.c_str());
}

} // namespace
