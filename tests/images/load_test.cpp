/*
 * Checks what the user notices when a bitmap file is loaded: the message box, the cursor that
 * stays behind, and whether files and memory blocks are given back. The seam plays the user. An
 * answer is queued before the call that shows a box, the box is recorded, and the test then reads
 * the record. The record is shared by the whole process, so the fixture empties it before and
 * after each test.
 */
#include "bmp_builder.h"
#include "images/errors.h"
#include "images/file.h"
#include "platform/kernel/seam.h"
#include "platform/user/seam.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

class Boxes : public testing::Test {
  protected:
    void SetUp() override { platform::seam::ForgetShownDialogs(); }
    void TearDown() override { platform::seam::ForgetShownDialogs(); }

    static const platform::seam::ShownMessageBox& OnlyBox() {
        const auto& shown = platform::seam::MessageBoxesShown();
        EXPECT_EQ(shown.size(), 1u);
        return shown.back();
    }
    // The cursor that LoadDIB left set.
    static HCURSOR CursorLeft() { return SetCursor(LoadCursor(0, IDC_ARROW)); }
};

TEST_F(Boxes, DIBErrorShowsItsTextInAStopBoxWithoutCaption) {
    const struct {
        short number;
        const char* text;
    } cases[] = {{19, "File Not Found!"},
                 {21, "General Error on call to DIB function"},
                 {22, "Undefined Error!"},
                 {-1, "Undefined Error!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The record is emptied for each case, since OnlyBox expects exactly one box.
        platform::seam::ForgetShownDialogs();
        platform::seam::AnswerNextMessageBox(IDOK);
        EXPECT_EQ(DIBError(c.number), IDOK);
        const auto& box = OnlyBox();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "");
        EXPECT_EQ(box.owner, 0);
        EXPECT_EQ(box.style, MB_ICONHAND | MB_OK);
    }
}

TEST_F(Boxes, LoadingAMissingFileSaysSoAndLeavesTheArrow) {
    test::TempDir dir;
    const int blocks = platform::seam::GlobalBlocksInUse();
    platform::seam::AnswerNextMessageBox(IDOK);
    EXPECT_EQ(LoadDIB(dir.File("missing.bmp").c_str()), 0);
    EXPECT_EQ(OnlyBox().text, "File Not Found!");
    EXPECT_EQ(CursorLeft(), LoadCursor(0, IDC_ARROW));
    EXPECT_EQ(platform::seam::GlobalBlocksInUse(), blocks);
    EXPECT_EQ(platform::seam::FilesOpen(), 0);
}

TEST_F(Boxes, LoadingReadsSilentlyAndClosesTheFile) {
    test::TempDir dir;
    const std::string good = dir.File("good.bmp"), bad = dir.File("bad.bmp");
    const std::string file = test::BmpFile({});
    test::WriteWholeFile(good, file);
    test::WriteWholeFile(bad, file.substr(0, file.size() - 1));

    // With no cursor set beforehand, finding the arrow afterwards proves that LoadDIB set it.
    SetCursor(0);
    const HANDLE dib = LoadDIB(good.c_str());
    ASSERT_NE(dib, 0);
    // The 14-byte file header is dropped and 14 zero bytes follow the pixels, so the block is as
    // long as the file.
    EXPECT_EQ(test::BlockBytes(dib), file.substr(14) + std::string(14, '\0'));
    DestroyDIB(dib);
    EXPECT_EQ(CursorLeft(), LoadCursor(0, IDC_ARROW));

    // CursorLeft sets the arrow itself while asking for the old cursor, so it must be cleared
    // again.
    SetCursor(0);
    EXPECT_EQ(LoadDIB(bad.c_str()), 0);
    EXPECT_EQ(CursorLeft(), LoadCursor(0, IDC_ARROW));
    EXPECT_TRUE(platform::seam::MessageBoxesShown().empty()) << "a refused file is not reported";
    EXPECT_EQ(platform::seam::FilesOpen(), 0);
}

} // namespace
