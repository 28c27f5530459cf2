// Whole jobs of PrintDIB: every result code through a printer whose escapes
// fail on demand, a job to a CUPS queue and to a PDF file checked pixel by
// pixel on the rendered page, the progress dialog and its Cancel in the
// middle, what a given-up, failed or killed job leaves on the disk, and no
// printer at all.
#include "images/errors.h"
#include "platform/kernel/seam.h"
#include "platform/printer/choice.h"
#include "platform/printer/seam.h"
#include "platform/user/seam.h"
#include "printing/print.h"
#include "resources/dialogs.h"
#include "tests/printing/picture.h"
#include "tests/support/full_disk.h"
#include "tests/support/page_render.h"
#include "tests/support/private_cups.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::printer::ChoosePrinter;
using platform::printer::PrinterChoice;
namespace seam = platform::seam;

// Counts the escapes of this code in the log, failed ones included. The log must be cleared
// between tests for the number to mean one job.
int Sent(int escape) {
    const auto& sent = seam::EscapesSent();
    return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                          [escape](const auto& e) { return e.escape == escape; }));
}

class PrintJobTest : public ::testing::Test {
  protected:
    // Each test starts with an empty escape log, a PDF printer that writes into its own folder and
    // a fresh picture. Tests that want a queue or no printer undo the choice themselves.
    void SetUp() override {
        test::NoCupsServer();
        RegisterDialogs();
        BWCCRegister(hInst);
        seam::ClearEscapeSeams();
        ChoosePrinter(PrinterChoice{"Print to File (PDF)", "PDF", "FILE:", Pdf()});
        dib = test::DotPicture();
    }
    void TearDown() override {
        // GlobalFree refuses a locked block and returns its handle, so after every test this also
        // checks that PrintDIB unlocked the picture on the way it took out.
        EXPECT_EQ(GlobalFree(dib), 0) << "the picture is left unlocked";
        ChoosePrinter(std::nullopt);
        seam::ClearEscapeSeams();
    }
    std::string Pdf() const { return folder.filePath("stereogram.pdf").toStdString(); }

    QTemporaryDir folder;
    HGLOBAL dib = 0;
    char name[11] = "Stereogram";
};

struct CodeCase {
    const char* name;
    int failing;    // the escape made to fail, 0 none
    bool noBanding; // the printer claims no NEXTBAND
    bool badHeader; // the drawing is refused
    short code;
    bool endDoc; // whether ENDDOC was sent
};

class PrintDIBCodeTest : public PrintJobTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PrintDIBCodeTest, ReturnsTheCodeOfWhatFailed) {
    const CodeCase& c = GetParam();
    if (c.failing) seam::FailEscape(c.failing, SP_ERROR);
    if (c.noBanding) seam::DenyEscapeSupport(NEXTBAND);
    if (c.badHeader) {
        // The header is spoilt but the block stays a valid one, so PrintDIB can lock it and fails
        // only when it comes to draw. The lock is given back here because the tear-down counts on
        // it.
        auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
        header->biCompression = 99;
        GlobalUnlock(dib);
    }
    // eight times as high, so the last band has the picture too
    EXPECT_EQ(PrintDIB(dib, 3, 3, 8, name), c.code);
    EXPECT_EQ(Sent(ENDDOC), c.endDoc ? 1 : 0);
    // NEWFRAME is sent only for a job without bands, and only if neither of the escapes before it
    // failed; the condition counts as 1 or 0.
    EXPECT_EQ(Sent(NEWFRAME), c.noBanding && c.failing != STARTDOC && c.failing != SETABORTPROC);
}

// Whether ENDDOC is sent depends on the failure: a refused drawing still ends the document and
// returns 9, while a failed NEWFRAME returns 15 without it. For EndDocFailed the attempt itself is
// what is counted.
INSTANTIATE_TEST_SUITE_P(
    Codes, PrintDIBCodeTest,
    ::testing::Values(CodeCase{"Printed", 0, false, false, 0, true},
                      CodeCase{"PrintedWithoutBands", 0, true, false, 0, true},
                      CodeCase{"AbortProcRefused", SETABORTPROC, false, false, 13, false},
                      CodeCase{"StartDocFailed", STARTDOC, false, false, 11, false},
                      CodeCase{"NewFrameFailed", NEWFRAME, true, false, 15, false},
                      CodeCase{"DrawingRefused", 0, false, true, 9, true},
                      CodeCase{"EndDocFailed", ENDDOC, false, false, 17, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintJobTest, NoPictureOrOneThatCannotBeLockedPrintsNothing) {
    // A missing picture and one that cannot be locked have different codes, 20 and 3. Both are
    // found before any escape is sent.
    EXPECT_EQ(PrintDIB(0, 3, 1, 1, name), 20);
    const HGLOBAL gone = GlobalAlloc(GMEM_MOVEABLE, 16);
    GlobalFree(gone);
    EXPECT_EQ(PrintDIB(gone, 3, 1, 1, name), 3);
    EXPECT_TRUE(seam::EscapesSent().empty());
}

TEST_F(PrintJobTest, AnEntryWithoutPortIsCode6AndNoMessage) {
    // The empty port makes the entry incomplete, so the job ends before there is a context to send
    // an escape to.
    ChoosePrinter(PrinterChoice{"Print to File (PDF)", "PDF", "", {}});
    seam::ForgetShownDialogs();
    EXPECT_EQ(PrintDIB(dib, 3, 1, 1, name), 6);
    EXPECT_TRUE(seam::MessageBoxesShown().empty());
    EXPECT_TRUE(seam::EscapesSent().empty());
}

TEST_F(PrintJobTest, TheDocumentNameIsCutTo31Characters) {
    // An array and not a literal pointer, as the name is passed to PrintDIB as writable text.
    char longName[] = "A stereogram with a forty-letter name...";
    ASSERT_EQ(std::strlen(longName), 40u);
    EXPECT_EQ(PrintDIB(dib, 3, 1, 1, longName), 0);
    const auto& sent = seam::EscapesSent();
    const auto startDoc =
        std::find_if(sent.begin(), sent.end(), [](const auto& e) { return e.escape == STARTDOC; });
    ASSERT_NE(startDoc, sent.end());
    EXPECT_EQ(startDoc->text, std::string(longName, 31));
}

// 7 rows a dot is the most an A4 page takes, and divides no whole inch.
TEST_F(PrintJobTest, APdfPageShowsThePictureAtTheFactorsAtItsTopLeft) {
    for (const int yFactor : {2, 7}) {
        ASSERT_EQ(PrintDIB(dib, 3, 3, yFactor, name), 0);
        const std::vector<QImage> pages = test::RenderPages(Pdf(), 300);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(
            test::WrongPixels(pages[0], QPoint(0, 0), 3, yFactor, QSize(2100, 480 * yFactor + 100)),
            0)
            << "3 x " << yFactor;
    }
}

TEST_F(PrintJobTest, APageSentWithoutBandsIsTheSame) {
    seam::DenyEscapeSupport(NEXTBAND);
    ASSERT_EQ(PrintDIB(dib, 3, 3, 2, name), 0);
    const std::vector<QImage> pages = test::RenderPages(Pdf(), 300);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(test::WrongPixels(pages[0], QPoint(0, 0), 3, 2, QSize(2100, 1100)), 0);
}

struct QueueCase {
    const char* name;
    int dpi, xFactor, yFactor;
};

class QueueJobTest : public PrintJobTest, public ::testing::WithParamInterface<QueueCase> {};

// Every printer pixel of the scaled picture, on both sides of every band edge:
// factors that do not divide a band's size misplace and double rows there.
TEST_P(QueueJobTest, AJobArrivesAsOnePageWithThePictureDotForDotInTheMargins) {
    const QueueCase& c = GetParam();
    test::PrivateCups cups(c.dpi);
    ASSERT_TRUE(cups.Running());
    ChoosePrinter(std::nullopt);
    ASSERT_EQ(PrintDIB(dib, 3, c.xFactor, c.yFactor, name), 0);
    EXPECT_STREQ(gszDevice, "kavelotest");
    EXPECT_EQ(cups.CompletedJobs(), 1);
    const std::vector<QImage> pages = test::RenderPages(cups.Output(), c.dpi);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), QSize(8.5 * c.dpi, 11 * c.dpi)) << "the queue's US Letter";
    // the printable page starts 18 points in and 36 points down, 8 x 10 inches
    const QPoint margin(c.dpi / 4, c.dpi / 2);
    EXPECT_EQ(
        test::WrongPixels(pages[0], margin, c.xFactor, c.yFactor, QSize(8 * c.dpi, 10 * c.dpi)), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, QueueJobTest,
                         ::testing::Values(QueueCase{"At300By4And3", 300, 4, 3},
                                           QueueCase{"At600By4And3", 600, 4, 3},
                                           QueueCase{"At600By7And12", 600, 7, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// A control that is not there leaves the text empty, so a missing line in the dialog fails the
// comparison.
std::string Text(HWND dialog, int id) {
    char text[80] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

TEST_F(PrintJobTest, TheProgressDialogTellsTheJobThePrinterAndEachBand) {
    struct Seen {
        std::string document, printer, band;
    };
    std::vector<Seen> seen;
    // what the dialog shows as each band is asked for, the last one's number
    seam::AfterEscape([&seen](int escape) {
        if (escape == NEXTBAND && IsWindow(hDlgAbort))
            seen.push_back({Text(hDlgAbort, 401), Text(hDlgAbort, 402), Text(hDlgAbort, 403)});
    });
    char longName[] = "A stereogram with a forty-letter name...";
    EXPECT_EQ(PrintDIB(dib, 3, 3, 2, longName), 0);
    // Equal counts mean that the dialog was open at every request for a band, the last one
    // included, which returns the empty band.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(Sent(NEXTBAND)));
    ASSERT_GT(seen.size(), 2u);
    // The name is cut to 31 characters here as well, in the middle of "letter".
    EXPECT_EQ(seen[0].document, "Printing 'A stereogram with a forty-lette'");
    EXPECT_EQ(seen[0].printer, "on Print to File (PDF) on FILE:");
    EXPECT_EQ(seen[0].band, "Spooling...");
    // The text seen at a request still belongs to the band before it: request 0 finds
    // "Spooling...", request 1 finds band 1, and so on.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].band, "Printing Band Number " + std::to_string(i));
    EXPECT_FALSE(IsWindow(hDlgAbort)) << "the dialog goes with the job";
}

TEST_F(PrintJobTest, WithoutBandsTheDialogSaysTheBitmapIsSent) {
    seam::DenyEscapeSupport(NEXTBAND);
    std::string band;
    seam::AfterEscape([&band](int escape) {
        // By the time NEWFRAME has been sent the text must already be in place; there is no later
        // moment at which the user could read it.
        if (escape == NEWFRAME) band = Text(hDlgAbort, 403);
    });
    EXPECT_EQ(PrintDIB(dib, 3, 1, 1, name), 0);
    EXPECT_EQ(band, "Sending bitmap to printer...");
    EXPECT_FALSE(IsWindow(hDlgAbort));
}

TEST_F(PrintJobTest, AFailedJobTakesItsDialogAlong) {
    seam::FailEscape(STARTDOC, SP_ERROR);
    HWND shown = 0;
    // The handle is noted while the job runs, so that the check afterwards is on the window that
    // was really shown and not on whatever hDlgAbort holds by then.
    seam::AfterEscape([&shown](int) { shown = hDlgAbort; });
    EXPECT_EQ(PrintDIB(dib, 3, 1, 1, name), 11);
    EXPECT_NE(shown, 0);
    EXPECT_FALSE(IsWindow(shown));
}

// The user's press of Cancel in the progress dialog once the job is at that
// band; the abort procedure dispatches the press.
void CancelAtBand(int band) {
    seam::AfterEscape([band](int escape) {
        // The count already includes the request being answered, so the press comes right after
        // band number `band` is handed out.
        if (escape == NEXTBAND && Sent(NEXTBAND) == band)
            seam::Click(GetDlgItem(hDlgAbort, IDCANCEL), 5, 5);
    });
}

TEST_F(PrintJobTest, CancelDuringTheBandsLeavesNoPdfAndReturns0) {
    CancelAtBand(3);
    // Cancel is not an error: the code is 0 as for a printed page, and only bAbort and the missing
    // file tell the two apart.
    EXPECT_EQ(PrintDIB(dib, 3, 3, 2, name), 0);
    EXPECT_EQ(bAbort, 1);
    EXPECT_EQ(Sent(ENDDOC), 0);
    EXPECT_EQ(Sent(NEXTBAND), 4) << "given up at the band after the press";
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    EXPECT_FALSE(IsWindow(hDlgAbort));
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct OldFileCase {
    const char* name;
    int cancelAt;   // the band at which Cancel is pressed, 0 never
    int failing;    // the escape made to fail, 0 none
    double fitting; // the part of the whole new file the disk takes, 1 all
    long short_;    // bytes less than that part
    short code;
};

class OldPdfTest : public PrintJobTest, public ::testing::WithParamInterface<OldFileCase> {};

// The file chosen holds an earlier page; it is replaced only by a complete
// new one.
TEST_P(OldPdfTest, AJobThatDoesNotCompleteLeavesTheOldPdfWhole) {
    const OldFileCase& c = GetParam();
    ASSERT_EQ(PrintDIB(dib, 3, 4, 3, name), 0);
    const long whole = static_cast<long>(Contents(Pdf()).size());
    ASSERT_EQ(PrintDIB(dib, 3, 3, 2, name), 0);
    const std::string old = Contents(Pdf());
    ASSERT_NE(static_cast<long>(old.size()), whole);
    seam::ClearEscapeSeams();

    if (c.cancelAt) CancelAtBand(c.cancelAt);
    if (c.failing) seam::FailEscape(c.failing, SP_ERROR);
    {
        test::FullDisk disk(static_cast<long>(whole * c.fitting) - c.short_);
        EXPECT_EQ(PrintDIB(dib, 3, 4, 3, name), c.code);
    }
    EXPECT_TRUE(Contents(Pdf()) == old) << "the old page is gone";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "nothing beside it";
    EXPECT_FALSE(IsWindow(hDlgAbort));
}

INSTANTIATE_TEST_SUITE_P(Jobs, OldPdfTest,
                         ::testing::Values(OldFileCase{"Cancelled", 3, 0, 2, 0, 0},
                                           OldFileCase{"EndDocFailed", 0, ENDDOC, 2, 0, 17},
                                           OldFileCase{"DiskFullFromTheStart", 0, 0, 0, 0, 17},
                                           OldFileCase{"DiskFullInTheMiddle", 0, 0, 0.5, 0, 17},
                                           OldFileCase{"DiskFullAtTheLastByte", 0, 0, 1, 1, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintJobTest, AQueueJobWhoseSpoolFillsTheDiskIsCode17AndNoJob) {
    test::PrivateCups cups(300);
    ASSERT_TRUE(cups.Running());
    ChoosePrinter(std::nullopt);
    {
        test::FullDisk disk(20000);
        EXPECT_EQ(PrintDIB(dib, 3, 2, 2, name), 17);
    }
    EXPECT_EQ(cups.Jobs(), 0);
}

// The process killed at the second band, as kill -9 would.
void KilledInTheMiddle(HGLOBAL dib, char* name) {
    seam::AfterEscape([](int escape) {
        if (escape == NEXTBAND && Sent(NEXTBAND) == 2) std::raise(SIGKILL);
    });
    PrintDIB(dib, 3, 3, 2, name);
}

TEST_F(PrintJobTest, AKilledJobLeavesTheOldPdfWhole) {
    std::ofstream(Pdf()) << "an earlier page";
    EXPECT_EXIT(KilledInTheMiddle(dib, name), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Contents(Pdf()), "an earlier page");
}

TEST_F(PrintJobTest, AKilledQueueJobLeavesNoSpool) {
    test::PrivateCups cups(300);
    ASSERT_TRUE(cups.Running());
    ChoosePrinter(std::nullopt);
    QTemporaryDir spools;
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", spools.path().toUtf8());
    EXPECT_EXIT(KilledInTheMiddle(dib, name), ::testing::KilledBySignal(SIGKILL), "");
    tmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmp);
    EXPECT_TRUE(
        QDir(spools.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(cups.Jobs(), 0);
}

TEST_F(PrintJobTest, TheProgramEndingInTheMiddleGivesTheJobUpAndKeepsTheQuit) {
    seam::AfterEscape([](int escape) {
        // The quit message arrives in the middle of the bands, where the job's own message loop is
        // the one to find it.
        if (escape == NEXTBAND && Sent(NEXTBAND) == 2) PostQuitMessage(7);
    });
    EXPECT_EQ(PrintDIB(dib, 3, 3, 2, name), 0);
    EXPECT_EQ(Sent(ENDDOC), 0);
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    EXPECT_FALSE(IsWindow(hDlgAbort));
    // The loop that ended the job must not swallow the quit: it has to be waiting in the queue
    // afterwards, with its exit code 7, for the program's main loop.
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(PrintJobTest, CancelLeavesTheQueueWithoutAJob) {
    test::PrivateCups cups(300);
    ASSERT_TRUE(cups.Running());
    // As the set-up chose the PDF file, the choice is dropped to make the private server's queue
    // the printer.
    ChoosePrinter(std::nullopt);
    CancelAtBand(3);
    EXPECT_EQ(PrintDIB(dib, 3, 2, 2, name), 0);
    EXPECT_EQ(Sent(ENDDOC), 0);
    EXPECT_EQ(cups.Jobs(), 0);
}

TEST_F(PrintJobTest, WithoutAnyPrinterTheContextCannotBeMade) {
    ChoosePrinter(std::nullopt);
    EXPECT_EQ(GetPrinterDC(), 0);
    EXPECT_EQ(PrintDIB(dib, 3, 1, 1, name), 6);
    // The list is emptied first so that exactly one box is counted, and the answer is set before
    // GetPrinterInfo shows it.
    seam::ForgetShownDialogs();
    seam::AnswerNextMessageBox(IDOK);
    const PRINFO info = GetPrinterInfo();
    // Without a context the page falls back to 640 x 480 at 75 x 44 dpi, so callers get usable
    // numbers and no zeros.
    EXPECT_EQ(info.pagewidth, 640);
    EXPECT_EQ(info.pageheight, 480);
    EXPECT_EQ(info.xdpi, 75);
    EXPECT_EQ(info.ydpi, 44);
    ASSERT_EQ(seam::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(seam::MessageBoxesShown()[0].text, "Error getting a DC!");
}

// A server that takes every connection and never answers, as one stopped
// with SIGSTOP.
class StalledServerTest : public PrintJobTest {
  protected:
    void SetUp() override {
        PrintJobTest::SetUp();
        cups.emplace(300);
        ASSERT_TRUE(cups->Running());
        ChoosePrinter(std::nullopt);
    }
    // Stalls the server once the job is open, before its first band.
    void StallInTheJob() {
        seam::AfterEscape([this](int escape) {
            if (escape == STARTDOC) cups->Stall();
        });
    }
    static double Seconds(std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    }

    std::optional<test::PrivateCups> cups;
};

// Before the job: the page information and the job's context each give up
// on the printer with the message of a missing one, the window system's
// events running meanwhile (a Qt timer fires), where they waited minutes.
TEST_F(StalledServerTest, ThePrinterIsGivenUpInSecondsWhileTheWindowsRepaint) {
    cups->Stall();
    bool eventsRan = false;
    QTimer::singleShot(100, [&eventsRan] { eventsRan = true; });
    seam::ForgetShownDialogs();
    seam::AnswerNextMessageBox(IDOK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(GetPrinterInfo().pagewidth, 640);
    EXPECT_EQ(PrintDIB(dib, 3, 2, 2, name), 6);
    EXPECT_LT(Seconds(start), 15);
    EXPECT_TRUE(eventsRan);
    ASSERT_EQ(seam::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(seam::MessageBoxesShown()[0].text, "Error getting a DC!");
}

TEST_F(StalledServerTest, AJobTheServerNeverTakesFailsInSecondsAsCode17) {
    StallInTheJob();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PrintDIB(dib, 3, 2, 2, name), 17);
    EXPECT_LT(Seconds(start), 15);
    EXPECT_FALSE(IsWindow(hDlgAbort));
}

// Cancel pressed while ENDDOC waits for the server: the abort procedure still
// runs and the job is given up at once, as a cancel.
TEST_F(StalledServerTest, CancelWhileTheServerKeepsTheJobWaitingEndsItAtOnce) {
    StallInTheJob();
    SetTimer(0, 0, 1500, [](HWND, UINT, UINT timer, DWORD) {
        KillTimer(0, timer);
        seam::Click(GetDlgItem(hDlgAbort, IDCANCEL), 5, 5);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PrintDIB(dib, 3, 2, 2, name), 0);
    EXPECT_LT(Seconds(start), 2.5) << "not left to the server's time-out";
    EXPECT_EQ(bAbort, 1);
    EXPECT_EQ(Sent(ENDDOC), 1) << "pressed while ENDDOC waited";
    EXPECT_FALSE(IsWindow(hDlgAbort));
}

TEST_F(PrintJobTest, ThePrinterInfoIsThePage) {
    const PRINFO info = GetPrinterInfo();
    // The size of the PDF page at 300 dpi, read from the context and not from the fallback.
    EXPECT_EQ(info.pagewidth, 2479);
    EXPECT_EQ(info.pageheight, 3508);
    EXPECT_EQ(info.xdpi, 300);
    EXPECT_EQ(info.ydpi, 300);
}

} // namespace
