// "Setup Printer..." and "Print Stereogram..." as a user meets them: the
// printer chosen in the print dialog is the one printed on, the contexts the
// dialog hands back do not pile up, a second print while a job runs is not
// started, a full disk is told and keeps the old file, a stalled server is
// given up in seconds, and with no printer at all the failure is told twice
// and nothing is lost.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "platform/printer/choice.h"
#include "platform/printer/printer.h"
#include "platform/printer/seam.h"
#include "resources/menu.h"
#include "tests/shell/program.h"
#include "tests/support/full_disk.h"
#include "tests/support/page_render.h"
#include "tests/support/private_cups.h"
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::seam::AnswerNextMessageBox;
using platform::seam::Key;
using platform::seam::MessageBoxesShown;
using test::OpenDialog;
using test::Program;
using test::Script;

constexpr WORD kReturn = 0x0D, kEscape = 0x1B;

class PrintCommands : public Program {
  protected:
    void Starting() override {
        test::NoCupsServer();
        platform::printer::ChoosePrinter(std::nullopt);
    }
    void TearDown() override {
        Program::TearDown();
        platform::printer::ChoosePrinter(std::nullopt);
        platform::seam::ClearEscapeSeams();
    }
    // A shown window of the program's with this caption, or 0.
    HWND Shown(const char* caption) const {
        for (HWND owner : {Main(), Edit()})
            for (HWND h : platform::seam::ShownWindowsOwnedBy(owner)) {
                char text[64] = "";
                GetWindowText(h, text, sizeof text);
                if (std::string(text) == caption) return h;
            }
        return 0;
    }

    test::TempDir dir;
};

// Printer pixels of `page` that differ from the stereogram scaled by the
// factors at the page's top-left, white around it.
int WrongPixels(const QImage& page, const test::Pixels& stereogram, int xf, int yf) {
    // The scan runs 50 pixels past the picture to the right and below, so a print larger than
    // expected is counted too. With factors 2 and 1 that is 1330 x 530 pixels, and the page image
    // must be at least that large.
    int wrong = 0;
    for (int y = 0; y < 480 * yf + 50; ++y)
        for (int x = 0; x < 640 * xf + 50; ++x) {
            const bool inside = x < 640 * xf && y < 480 * yf;
            // Testing `inside` first keeps at() within the stereogram. At factor 2 the integer
            // division maps printer columns 0 and 1 to picture column 0; a picture pixel that is
            // not white is expected to print black.
            const bool white = !inside || stereogram.at(x / xf, y / yf) == test::kWhite;
            wrong += qGray(page.pixel(x, y)) != (white ? 255 : 0);
        }
    return wrong;
}

TEST_F(PrintCommands, TheChosenPdfFileIsWhereTheStereogramPrints) {
    Command(IDM_MAKERDS);
    const test::Pixels stereogram = test::ReadBitmap(bmpout);
    ASSERT_NE(std::count(stereogram.rgb.begin(), stereogram.rgb.end(), test::kBlack), 0);
    ASSERT_NE(std::count(stereogram.rgb.begin(), stereogram.rgb.end(), test::kWhite), 0);
    const std::string first = dir.File("first.pdf"), second = dir.File("second.pdf");

    platform::seam::AnswerNextPrintDialogWithFile(first);
    Command(IDM_SETUPPRINTER);
    const HDC firstContext = pd.hDC;
    ASSERT_NE(firstContext, 0);
    EXPECT_EQ(GetDeviceCaps(firstContext, LOGPIXELSX), 300);
    platform::seam::AnswerNextPrintDialogWithFile(second);
    Command(IDM_SETUPPRINTER);
    EXPECT_NE(pd.hDC, 0);
    EXPECT_EQ(GetDeviceCaps(firstContext, LOGPIXELSX), 0) << "the first context is deleted";

    pr_xscale = 2.7f;
    pr_yscale = 1.2f;
    pr_aspect = 0;
    Script({[] { Key(OpenDialog(), kReturn); }});
    Command(IDM_PRINTRDS);
    EXPECT_TRUE(MessageBoxesShown().empty());
    EXPECT_FALSE(std::filesystem::exists(first));
    const std::vector<QImage> pages = test::RenderPages(second, 300);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(WrongPixels(pages[0], stereogram, 2, 1), 0) << "factors 2 and 1";
    EXPECT_STREQ(gszDevice, "Print to File (PDF)");

    std::filesystem::remove(second);
    Script({[] { Key(OpenDialog(), kEscape); }});
    Command(IDM_PRINTRDS);
    EXPECT_FALSE(std::filesystem::exists(second)) << "Cancel in the print setup prints nothing";

    // a cancelled dialog keeps the printer but hands back no context
    platform::seam::CancelNextPrintDialog();
    Command(IDM_SETUPPRINTER);
    EXPECT_EQ(pd.hDC, 0);
    EXPECT_EQ(platform::printer::ChosenPrinter()->file, second);
}

// "Print Stereogram..." chosen from the menu while the progress dialog shows
// (the job's abort procedure runs the menu's commands): the job goes on
// alone and takes its dialog along.
TEST_F(PrintCommands, PrintingAgainWhileAJobRunsLeavesNoDialogBehind) {
    Command(IDM_MAKERDS);
    const std::string pdf = dir.File("page.pdf");
    platform::seam::AnswerNextPrintDialogWithFile(pdf);
    Command(IDM_SETUPPRINTER);
    int setupShown = 0, bands = 0;
    platform::seam::AfterEscape([&](int escape) {
        if (escape != NEXTBAND || ++bands != 2) return;
        PostMessage(Main(), WM_COMMAND, IDM_PRINTRDS, 0);
        Script({[this, &setupShown] {
            if (HWND setup = Shown("Print Stereogram")) {
                ++setupShown;
                Key(setup, kReturn);
            }
        }});
    });
    Script({[] { Key(OpenDialog(), kReturn); }});
    Command(IDM_PRINTRDS);
    EXPECT_EQ(setupShown, 0);
    EXPECT_EQ(Shown("Printing"), 0) << "a progress dialog stayed";
    EXPECT_TRUE(MessageBoxesShown().empty());
    const auto& sent = platform::seam::EscapesSent();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](auto& e) { return e.escape == STARTDOC; }),
              1);
    EXPECT_EQ(test::RenderPages(pdf, 300).size(), 1u);
}

TEST_F(PrintCommands, AFullDiskIsToldAsTheFailedEndOfTheJobAndTheOldPdfStays) {
    Command(IDM_MAKERDS);
    const std::string pdf = dir.File("page.pdf");
    test::WriteFile(pdf, "an earlier page");
    platform::seam::AnswerNextPrintDialogWithFile(pdf);
    Command(IDM_SETUPPRINTER);
    AnswerNextMessageBox(IDOK);
    Script({[] { Key(OpenDialog(), kReturn); }});
    {
        test::FullDisk disk(2000);
        Command(IDM_PRINTRDS);
    }
    ASSERT_EQ(MessageBoxesShown().size(), 1u);
    EXPECT_EQ(MessageBoxesShown()[0].text, "Printer: EndDoc failed!");
    EXPECT_EQ(test::ReadFile(pdf), "an earlier page");
}

// The queue's server takes connections and never answers: "Print Stereogram..."
// gives the printer up in seconds each time it asks, tells it as a missing
// printer, and Qt's events run meanwhile (a Qt timer fires).
TEST_F(PrintCommands, WithAStalledServerPrintingGivesUpInSecondsAndSaysSo) {
    test::PrivateCups cups(300);
    ASSERT_TRUE(cups.Running());
    Command(IDM_MAKERDS);
    cups.Stall();
    bool eventsRan = false;
    QTimer::singleShot(100, [&eventsRan] { eventsRan = true; });
    AnswerNextMessageBox(IDOK);
    AnswerNextMessageBox(IDOK);
    Script({[] { Key(OpenDialog(), kReturn); }});
    const auto start = std::chrono::steady_clock::now();
    Command(IDM_PRINTRDS);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_TRUE(eventsRan);
    ASSERT_EQ(MessageBoxesShown().size(), 2u) << "before the dialog and after OK";
    for (const auto& box : MessageBoxesShown())
        EXPECT_EQ(box.text, "Error getting a DC!");
}

TEST_F(PrintCommands, TheLastContextGoesAtExit) {
    platform::seam::AnswerNextPrintDialogWithFile(dir.File("page.pdf"));
    Command(IDM_SETUPPRINTER);
    const HDC context = pd.hDC;
    ASSERT_NE(context, 0);
    Command(IDM_EXIT);
    // With MainWnd null, TearDown has no window left to destroy.
    EXPECT_EQ(MainWnd, nullptr);
    EXPECT_EQ(GetDeviceCaps(context, LOGPIXELSX), 0);
    EXPECT_EQ(pd.hDC, 0);
}

TEST_F(PrintCommands, AChosenQueueIsWhereTheStereogramPrints) {
    test::PrivateCups cups(300, "otherqueue");
    ASSERT_TRUE(cups.Running());
    platform::seam::AnswerNextPrintDialogWithQueue("otherqueue");
    Command(IDM_SETUPPRINTER);
    EXPECT_NE(pd.hDC, 0);
    Script({[] { Key(OpenDialog(), kReturn); }});
    Command(IDM_PRINTRDS);
    EXPECT_TRUE(MessageBoxesShown().empty());
    EXPECT_STREQ(gszDevice, "otherqueue");
    EXPECT_EQ(cups.CompletedJobs(), 1);
}

TEST_F(PrintCommands, WithoutAPrinterTheDialogWorksOnA640By480PageAndTheFailureIsShown) {
    Command(IDM_MAKERDS);
    const test::Pixels stereogram = test::ReadBitmap(bmpout), canvas = test::ReadBitmap(bmptmp);
    const short depth = depthChanged, stereo = stereoChanged;
    pr_xscale = pr_yscale = 1;
    pr_aspect = 1;
    std::string x, y;
    AnswerNextMessageBox(IDOK);
    AnswerNextMessageBox(IDOK);
    // Clicking and reading are separate steps, so the dialog's loop runs between them. Return
    // comes last because the texts cannot be read once the dialog has gone.
    Script({[] { platform::seam::Click(GetDlgItem(OpenDialog(), 104), 4, 4); },
            [&x, &y] {
                char text[16];
                GetDlgItemText(OpenDialog(), 101, text, sizeof text);
                x = text;
                GetDlgItemText(OpenDialog(), 102, text, sizeof text);
                y = text;
                Key(OpenDialog(), kReturn);
            }});
    EXPECT_EQ(Command(IDM_PRINTRDS), 0);
    // Full Screen fills the 640 x 480 page at the picture's proportions
    EXPECT_EQ(x, "1.000");
    EXPECT_EQ(y, "0.750");
    ASSERT_EQ(MessageBoxesShown().size(), 2u) << "before the dialog and after OK";
    for (const auto& box : MessageBoxesShown())
        EXPECT_EQ(box.text, "Error getting a DC!");
    EXPECT_EQ(test::ReadBitmap(bmpout).rgb, stereogram.rgb);
    EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, canvas.rgb);
    EXPECT_EQ(depthChanged, depth);
    EXPECT_EQ(stereoChanged, stereo);
    // Main() dereferences MainWnd, so the pointer is checked first.
    ASSERT_NE(MainWnd, nullptr);
    EXPECT_TRUE(IsWindow(Main()));
}

} // namespace
