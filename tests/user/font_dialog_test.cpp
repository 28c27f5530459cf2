// ChooseFont: the record's checks, where the dialog starts, and what OK
// writes back. Sizes are at the screen's 96 pixels per inch.
#include "platform/user/seam.h"
#include "platform/win16.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Shared start for the ChooseFont tests: a bold 15 point LOGFONT and a CHOOSEFONT that points to
// it. Each test queues its answers through the seam before calling ChooseFont, then checks the
// result, the two records and the list of dialogs shown.
class FontDialog : public testing::Test {
  protected:
    void SetUp() override {
        lf = LOGFONT{};
        // A negative height counts the characters' own pixels: 20 * 72 / 96 = 15 points, which the
        // dialog reports in tenths as 150.
        lf.lfHeight = -20; // 15 points
        lf.lfWeight = FW_BOLD;
        lf.lfQuality = PROOF_QUALITY;
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
        cf = CHOOSEFONT{};
        cf.lStructSize = kChooseFontSize16;
        // The record holds only a pointer, so what a test sets in lf before a call is what the
        // dialog reads, and OK writes into lf.
        cf.lpLogFont = &lf;
        cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
        // Tests count the shown dialogs and index them from zero, so entries left by an earlier
        // test must go.
        seam::ForgetShownDialogs();
    }
    LOGFONT lf;
    CHOOSEFONT cf;
};

TEST_F(FontDialog, RecordErrorsAreReportedWithoutADialog) {
    EXPECT_FALSE(ChooseFont(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    const struct {
        void (*spoil)(CHOOSEFONT&);
        DWORD error;
    } cases[] = {
        {[](CHOOSEFONT& c) { c.lStructSize = 40; }, CDERR_STRUCTSIZE},
        {[](CHOOSEFONT& c) { c.lpLogFont = nullptr; }, CDERR_INITIALIZATION},
        {[](CHOOSEFONT& c) { c.Flags = CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT; }, CFERR_NOFONTS},
    };
    // Each case spoils its own copy, so that exactly one thing is wrong per call and no error
    // carries over to the next.
    for (const auto& c : cases) {
        CHOOSEFONT spoilt = cf;
        c.spoil(spoilt);
        EXPECT_FALSE(ChooseFont(&spoilt));
        EXPECT_EQ(CommDlgExtendedError(), c.error);
    }
    EXPECT_TRUE(seam::FontDialogsShown().empty());
}

TEST_F(FontDialog, StartsFromTheRecordAndACancelChangesNothing) {
    const LOGFONT before = lf;
    seam::CancelNextFontDialog();
    EXPECT_FALSE(ChooseFont(&cf));
    // Zero tells a cancel from a failure, as ChooseFont returns FALSE for both.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::memcmp(&lf, &before, sizeof lf), 0);
    ASSERT_EQ(seam::FontDialogsShown().size(), 1u);
    const seam::DialogFont& shown = seam::FontDialogsShown()[0].font;
    EXPECT_EQ(shown.family, "DejaVu Sans");
    EXPECT_EQ(shown.pointSize, 150);
    EXPECT_EQ(shown.weight, FW_BOLD);
    EXPECT_FALSE(shown.italic);
    // Without CF_INITTOLOGFONTSTRUCT it starts from the system's own font.
    cf.Flags = CF_SCREENFONTS;
    seam::CancelNextFontDialog();
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(seam::FontDialogsShown()[1].font.family, "");
}

// OK writes the face, the characters' height in pixels and the style; the
// underline and strike-out only with CF_EFFECTS.
TEST_F(FontDialog, OkWritesTheChosenFontBack) {
    // The pass without CF_EFFECTS comes first, while lfUnderline is still the zero from SetUp.
    for (const DWORD effects : {DWORD{0}, CF_EFFECTS}) {
        cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | effects;
        // Set anew in each pass, since OK resets the width to 0 and the check below would
        // otherwise prove nothing the second time.
        lf.lfWidth = 10;
        seam::AnswerNextFontDialog({"DejaVu Sans Mono", 200, FW_NORMAL, true, true, false});
        ASSERT_TRUE(ChooseFont(&cf));
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans Mono");
        // 200 tenths are 20 points: 20 * 96 / 72 = 26.67, rounded to 27 pixels.
        EXPECT_EQ(lf.lfHeight, -27); // 20 points
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfWeight, FW_NORMAL);
        EXPECT_EQ(lf.lfItalic, 1);
        EXPECT_EQ(lf.lfUnderline, effects ? 1 : 0);
        EXPECT_EQ(lf.lfStrikeOut, 0);
        EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
        EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
        EXPECT_EQ(lf.lfQuality, PROOF_QUALITY) << "what the dialog does not choose stays";
        EXPECT_EQ(cf.iPointSize, 200);
        EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | REGULAR_FONTTYPE | ITALIC_FONTTYPE);
    }
    seam::AnswerNextFontDialog({"DejaVu Serif", 105, FW_BOLD, false, false, false});
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Serif");
    // 10.5 points give exactly 14 pixels: 10.5 * 96 / 72.
    EXPECT_EQ(lf.lfHeight, -14);
    EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH | FF_DONTCARE);
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE);
}

// A face whose name the record cannot hold whole is refused, and the dialog
// comes again from that choice.
TEST_F(FontDialog, AFaceNameTooLongForTheRecordIsAskedAgain) {
    // LF_FACESIZE characters fill lfFaceName completely and leave no room for the closing zero, so
    // this is the shortest name that must be refused.
    const std::string longName(LF_FACESIZE, 'x');
    // The answers are used in turn: the refused face, OK on the message about it, then a face that
    // fits.
    seam::AnswerNextFontDialog({longName, 120, FW_NORMAL, false, false, false});
    seam::AnswerNextMessageBox(IDOK);
    seam::AnswerNextFontDialog({"DejaVu Sans", 120, FW_NORMAL, false, false, false});
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
    ASSERT_EQ(seam::MessageBoxesShown().size(), 1u);
    ASSERT_EQ(seam::FontDialogsShown().size(), 2u);
    EXPECT_EQ(seam::FontDialogsShown()[1].font.family, longName);
}

} // namespace
