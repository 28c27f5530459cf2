/*
 * Checks how filter lists become Qt name filters, and how GetOpenFileName and GetSaveFileName use
 * and update an OPENFILENAME record. Answers to file dialogs and message boxes are queued through
 * the seam before the call, because the call returns only when its dialogs are done. Each test
 * then looks at the result, the path buffer, the extended error and the lists of what was shown.
 * The fixture supplies a fresh folder and a filled record, and clears those lists so that their
 * indices start at 0.
 */
#include "platform/commdlg/filter.h"
#include "tests/support/recorder.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

using namespace platform;

namespace {

// Pairs of description and patterns, each string ended by a zero; the literal's own final zero
// makes the second one that closes the list.
const char kFilter[] = "Windows Bitmap(*.bmp)\0*.bmp\0All Files (*.*)\0*.*\0";

// The patterns a description repeats in brackets are replaced by the real ones, semicolons become
// spaces, and "*.*" becomes "*", since Qt would match "*.*" only against names with a dot. A
// description without patterns gives no filter.
TEST(FileFilter, PairsBecomeQtNameFilters) {
    EXPECT_EQ(commdlg::QtFilters(kFilter),
              (QStringList{"Windows Bitmap (*.bmp)", "All Files (*)"}));
    EXPECT_EQ(commdlg::QtFilters("Pictures\0*.bmp;*.dib\0\0"),
              (QStringList{"Pictures (*.bmp *.dib)"}));
    EXPECT_EQ(commdlg::QtFilters("Lonely description\0\0"), QStringList{});
    EXPECT_EQ(commdlg::QtFilters(nullptr), QStringList{});
}

// An extension comes only from a single pattern of the form "*.ext" whose extension has no
// wildcard. Two patterns, "*.b?p" or a fixed file name give an empty string.
TEST(FileFilter, OnlyAFilterOfOneKindOfFileHasAnExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"Windows Bitmap (*.bmp)", "bmp"},
        {"Pictures (*.bmp *.dib)", ""},
        {"All Files (*)", ""},
        {"Any (*.*)", ""},
        {"Numbered (*.b?p)", ""},
        {"Named (picture.bmp)", ""},
        {"No patterns", ""},
    };
    for (const auto& [filter, extension] : cases)
        EXPECT_EQ(commdlg::FilterExtension(filter), extension) << filter;
}

class FileDialogs : public testing::Test {
  protected:
    void SetUp() override {
        // One folder per test and process: ctest runs the tests side by side.
        dir = std::filesystem::temp_directory_path() /
              ("user_tests_" + std::to_string(getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // The buffer goes both ways: the dialog starts from what it holds, and a chosen path
        // overwrites it. Tests of a cancel or an error look for this text unchanged.
        std::strcpy(buffer, "*.bmp");
        std::strcpy(start, dir.c_str());
        ofn = OPENFILENAME{};
        // A size the calls accept; RecordErrorsAreReported sets 70 to have the record refused.
        ofn.lStructSize = 72;
        ofn.lpstrFilter = kFilter;
        // Counts the filter's pairs from 1, so this is the bitmap filter and 2 is "All Files".
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = sizeof buffer;
        ofn.lpstrInitialDir = start;
        ofn.lpstrTitle = "Open Image";
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        // The lists of shown dialogs outlive a test when several run in one process.
        seam::ForgetShownDialogs();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Creates an empty file in the test's folder and returns its full path, for tests that need a
    // name already taken.
    std::string touch(const char* name) {
        const std::string path = (dir / name).string();
        if (std::FILE* f = std::fopen(path.c_str(), "w")) std::fclose(f);
        return path;
    }
    std::filesystem::path dir;
    // This array and the next hold paths under dir, whose name contains the test's name; a long
    // test name uses up part of the 100 bytes.
    char buffer[100];
    char start[100];
    OPENFILENAME ofn;
};

// Destroying the owner while its dialog is open ends the dialog as a cancel.
TEST_F(FileDialogs, DestroyingTheOwnerCancelsTheDialog) {
    Recorder r;
    HWND owner = r.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    r.destroyOn(WM_USER);
    ofn.hwndOwner = owner;
    // Posted, not sent, so the message waits until the dialog's own loop delivers it and the owner
    // is destroyed under the open dialog.
    PostMessage(owner, WM_USER, 0, 0);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // FALSE with an extended error of 0 means a cancel, not a failure.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_STREQ(buffer, "*.bmp");
}

TEST_F(FileDialogs, ChosenPathIsWrittenBackAndTheDialogStartsFromTheRecord) {
    const std::string path = touch("depth.bmp");
    seam::AnswerNextFileDialog(path);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(buffer, path.c_str());
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(seam::FileDialogsShown().size(), 1u);
    const auto& shown = seam::FileDialogsShown()[0];
    EXPECT_EQ(shown.title, "Open Image");
    // Compared in canonical form, as the temporary directory may be reached through a symbolic
    // link.
    EXPECT_EQ(shown.directory, std::filesystem::canonical(dir).string());
    EXPECT_EQ(shown.fileName, "*.bmp");
    EXPECT_EQ(shown.selectedFilter, "Windows Bitmap (*.bmp)");
    // The next dialog starts where the last one ended.
    seam::CancelNextFileDialog();
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // The buffer holds the full path from the first call; just its last part is shown as the file
    // name.
    EXPECT_EQ(seam::FileDialogsShown()[1].fileName, "depth.bmp");
    EXPECT_STREQ(buffer, path.c_str());
}

TEST_F(FileDialogs, RecordErrorsAreReported) {
    // No answer is queued, as the record is refused before a dialog is shown.
    ofn.lStructSize = 70;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    ofn.lStructSize = sizeof(OPENFILENAME);
    // 124 characters before the folder is even added, more than the 100 bytes nMaxFile allows.
    const std::string longName = std::string(120, 'x') + ".bmp";
    seam::AnswerNextFileDialog((dir / longName).string());
    // Drops OFN_FILEMUSTEXIST, as the long name belongs to no file.
    ofn.Flags = OFN_PATHMUSTEXIST;
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_STREQ(buffer, "*.bmp"); // the buffer keeps what it held
}

TEST_F(FileDialogs, SavingOverAFileAsksFirst) {
    const std::string path = touch("rds.bmp");
    ofn.Flags = OFN_PATHMUSTEXIST;
    ofn.lpstrTitle = "Save RDS";
    // The answers are used in turn: the path, No, the path again, Yes. That makes two file dialogs
    // and two message boxes, captioned with the dialog's title.
    seam::AnswerNextFileDialog(path);
    seam::AnswerNextMessageBox(IDNO); // not this one: the dialog comes again
    seam::AnswerNextFileDialog(path);
    seam::AnswerNextMessageBox(IDYES);
    EXPECT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(seam::FileDialogsShown().size(), 2u);
    ASSERT_EQ(seam::MessageBoxesShown().size(), 2u);
    EXPECT_EQ(seam::MessageBoxesShown()[0].caption, "Save RDS");
    EXPECT_NE(seam::MessageBoxesShown()[0].text.find("already exists"), std::string::npos);
    // A new name needs no question.
    seam::AnswerNextFileDialog((dir / "new.bmp").string());
    EXPECT_TRUE(GetSaveFileName(&ofn));
    // Still the two from before, so the new name raised no box.
    EXPECT_EQ(seam::MessageBoxesShown().size(), 2u);
}

// A name typed without an extension is saved as a .bmp file while "*.bmp"
// is the filter, with the record's default extension under "All Files", and
// as typed under "All Files" without one or with a dot of its own.
TEST_F(FileDialogs, ASaveNameWithoutExtensionTakesTheFiltersOne) {
    ofn.Flags = OFN_PATHMUSTEXIST;
    const std::string base = (dir / "scene").string();
    // A filter of one kind beats the default extension: "scene" under filter 1 with "png" is saved
    // as "scene.bmp". The leading dot of ".hidden" counts as a dot of its own. The last row must
    // choose filter 1, as the check after the loop expects that index in the record.
    const struct {
        std::string typed;
        int filter;
        const char* defaultExtension; // serves where the filter names no one kind
        std::string saved;
    } cases[] = {
        {base, 2, "png", base + ".png"},
        {base + ".v2", 2, "png", base + ".v2"},
        {base, 1, "png", base + ".bmp"},
        {base, 0, nullptr, base + ".bmp"},
        {base, 1, nullptr, base + ".bmp"},
        {base, 2, nullptr, base},
        {base + ".v2", 1, nullptr, base + ".v2"},
        {(dir / ".hidden").string(), 1, nullptr, (dir / ".hidden").string()},
    };
    for (const auto& c : cases) {
        ofn.lpstrDefExt = c.defaultExtension;
        seam::AnswerNextFileDialog(c.typed, c.filter);
        // The call picks a name and creates no file, so "scene.bmp" can come up several times
        // without a question about replacing it.
        ASSERT_TRUE(GetSaveFileName(&ofn)) << c.typed;
        EXPECT_EQ(std::string(buffer), c.saved) << c.typed << " with filter " << c.filter;
    }
    // The record keeps the last filter chosen, and the next dialog starts with it.
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    seam::AnswerNextFileDialog(base, 2);
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    seam::CancelNextFileDialog();
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(seam::FileDialogsShown().back().selectedFilter, "All Files (*)");
    EXPECT_EQ(ofn.nFilterIndex, 2u) << "a cancel leaves it";
    // Back to the bitmap filter, under which a save would add ".bmp", so the open below shows that
    // it adds nothing.
    ofn.nFilterIndex = 1;
    // Opening takes the name as it stands.
    touch("scene");
    seam::AnswerNextFileDialog(base, 1);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(std::string(buffer), base);
}

// The extension is added before the name is checked: saving "rds" asks
// about replacing the existing "rds.bmp".
TEST_F(FileDialogs, TheNameWithItsExtensionIsTheOneAskedAbout) {
    const std::string existing = touch("rds.bmp");
    ofn.Flags = OFN_PATHMUSTEXIST;
    // No file is called "rds"; a check of the typed name alone would raise no question. The record
    // has no default extension, so ".bmp" comes from the filter.
    seam::AnswerNextFileDialog((dir / "rds").string());
    seam::AnswerNextMessageBox(IDYES);
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(buffer, existing.c_str());
    ASSERT_EQ(seam::MessageBoxesShown().size(), 1u);
    EXPECT_NE(seam::MessageBoxesShown()[0].text.find(existing + " already exists"),
              std::string::npos);
}

// The record's OFN_FILEMUSTEXIST makes the call refuse the name with a message box and show the
// dialog again. The queued cancel ends that second round, and the extended error stays 0, as a
// refused name is not a failure of the call.
TEST_F(FileDialogs, OpeningAMissingFileIsRefusedAndAskedAgain) {
    seam::AnswerNextFileDialog((dir / "missing.bmp").string());
    seam::AnswerNextMessageBox(IDOK);
    seam::CancelNextFileDialog();
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(seam::MessageBoxesShown().size(), 1u);
    EXPECT_NE(seam::MessageBoxesShown()[0].text.find("File not found"), std::string::npos);
}

} // namespace
