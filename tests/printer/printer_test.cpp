// The printer contexts of the layer: the settings entry, the page they report,
// their bands, pages drawn without bands, and giving a job up.
#include "platform/printer/choice.h"
#include "platform/printer/seam.h"
#include "platform/win16.h"
#include "tests/support/page_render.h"
#include "tests/support/private_cups.h"
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using platform::printer::ChoosePrinter;
using platform::printer::PrinterChoice;

// Each test starts without a CUPS server and with the escape seams cleared. The chosen printer is
// kept outside the fixture, so it is reset afterwards or the next test would inherit it.
class PrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::NoCupsServer();
        platform::seam::ClearEscapeSeams();
    }
    void TearDown() override { ChoosePrinter(std::nullopt); }

    // Only names the file and does not create it, so tests can use its existence as a sign that a
    // job was finished.
    std::string Pdf() const { return folder.filePath("page.pdf").toStdString(); }
    // The output path goes in as the port argument, so these contexts need no chosen printer.
    HDC PdfContext() const {
        return CreateDC("PDF", "Print to File (PDF)", Pdf().c_str(), nullptr);
    }

    QTemporaryDir folder;
};

// The default is empty, so a missing entry reads as "". The longest entry tested, 49 + 1 + 4 + 1 +
// 49 = 104 characters, fits the buffer with room to spare.
std::string Entry() {
    char entry[256];
    GetProfileString("windows", "device", "", entry, sizeof entry);
    return entry;
}

// The abort procedure is a plain function without a data argument, so its state is global and a
// test that installs it sets both values first. With abortAt at 3 the first two calls answer true
// and the third false; 0 never stops the job.
int abortCalls = 0, abortAt = 0;
BOOL CountingAbort(HDC, short) {
    ++abortCalls;
    return abortAt == 0 || abortCalls < abortAt;
}

TEST_F(PrinterTest, SettingsEntryNamesTheChosenPrinterCutTo49) {
    EXPECT_EQ(Entry(), "") << "no printer at all";
    char fallback[16];
    // A missing key copies the default, and the count returned leaves out the closing null.
    EXPECT_EQ(GetProfileString("windows", "spooler", "yes", fallback, sizeof fallback), 3);
    EXPECT_STREQ(fallback, "yes");

    const std::string longName(60, 'd'), longPort(55, 'p');
    ChoosePrinter(PrinterChoice{longName, "CUPS", longPort, {}});
    EXPECT_EQ(Entry(), std::string(49, 'd') + ",CUPS," + std::string(49, 'p'));
    char small[8];
    // The 8-byte buffer takes 7 characters and the null. The section and key are also written in
    // another case here, and must still match.
    EXPECT_EQ(GetProfileString("Windows", "DEVICE", "", small, sizeof small), 7);
    EXPECT_STREQ(small, "ddddddd");

    // The entry shows the port "FILE:" and not the path of the output file, which is carried by
    // the choice alone.
    ChoosePrinter(PrinterChoice{"Print to File (PDF)", "PDF", "FILE:", Pdf()});
    EXPECT_EQ(Entry(), "Print to File (PDF),PDF,FILE:");
}

class QueuePageTest : public PrinterTest, public ::testing::WithParamInterface<int> {};

// The page is the queue's own (US Letter less its margins), at the queue's
// resolution, not Qt's A4.
TEST_P(QueuePageTest, TheCupsDefaultDestinationIsTheEntryAndItsPageComesFromTheQueue) {
    const int dpi = GetParam();
    // The private server has to start after SetUp, which has just put the tests out of reach of
    // any server.
    test::PrivateCups cups(dpi);
    ASSERT_TRUE(cups.Running());
    EXPECT_EQ(Entry(), "kavelotest,CUPS," + cups.DeviceUri());

    // The queue is found by its name; the port given here deliberately differs from the one in the
    // entry.
    const HDC dc = CreateDC("CUPS", "kavelotest", "anything", nullptr);
    ASSERT_NE(dc, 0);
    // 576 x 720 printable points
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 8 * dpi);
    // At 72 points to the inch the printable area is 8 by 10 inches: 2400 x 3000 dots at 300 dpi
    // and 4800 x 6000 at 600.
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 10 * dpi);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), dpi);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), dpi);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(CreateDC("CUPS", "no-such-queue", "x", nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, QueuePageTest, ::testing::Values(300, 600));

TEST_F(PrinterTest, AQueueWhoseNameTheEntryCutsIsStillFound) {
    const std::string name(60, 'q');
    test::PrivateCups cups(300, name);
    ASSERT_TRUE(cups.Running());
    const std::string entry = Entry();
    ASSERT_EQ(entry.substr(0, 50), std::string(49, 'q') + ",");
    // A program that reads the entry knows just 49 of the 60 characters, and that shortened name
    // must still open the queue.
    const HDC dc = CreateDC("CUPS", entry.substr(0, 49).c_str(), "x", nullptr);
    EXPECT_NE(dc, 0);
    DeleteDC(dc);
}

TEST_F(PrinterTest, APdfFileIsAWholeA4PageAt300Dpi) {
    const HDC dc = PdfContext();
    ASSERT_NE(dc, 0);
    // 595 points * 300 / 72 is 2479.17 and 842 * 300 / 72 is 3508.33, so the page is 2479 x 3508
    // whole dots.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2479); // 595 x 842 points
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3508);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    DeleteDC(dc);
    EXPECT_FALSE(std::filesystem::exists(Pdf())) << "no job, no file";

    // The port "FILE:" stands for the path in the current choice. With nothing chosen there is
    // nowhere to print and no context is made.
    EXPECT_EQ(CreateDC("PDF", "Print to File (PDF)", "FILE:", nullptr), 0) << "no file chosen";
    ChoosePrinter(PrinterChoice{"Print to File (PDF)", "PDF", "FILE:", Pdf()});
    const HDC chosen = CreateDC("PDF", "Print to File (PDF)", "FILE:", nullptr);
    EXPECT_NE(chosen, 0);
    DeleteDC(chosen);
}

TEST_F(PrinterTest, EscapesAnswerWhatThePrinterHas) {
    const HDC dc = PdfContext();
    // The query reads the escape number through a pointer to 2 bytes, so the loop variable has to
    // be a short.
    for (short escape :
         {NEWFRAME, NEXTBAND, QUERYESCSUPPORT, SETABORTPROC, STARTDOC, ENDDOC, BANDINFO})
        EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&escape), nullptr), 1)
            << escape;
    for (short escape : {2, 7, 100})
        EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&escape), nullptr), 0)
            << escape;
    RECT band;
    EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), SP_ERROR) << "no document";
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // A screen context answers 0, as for an escape it does not have, and not SP_ERROR, which a
    // printer context gives for a call out of order.
    EXPECT_EQ(Escape(screen, STARTDOC, 4, "Test", nullptr), 0);
    DeleteDC(screen);
    DeleteDC(dc);
}

// Bands run across the page without gap, each the page's full height and
// none larger than a few megabytes, then an empty band ends the page; drawing
// across band edges lands whole.
TEST_F(PrinterTest, BandsCoverThePageAndWhatTheyDrawIsPrintedExactly) {
    const HDC dc = PdfContext();
    abortCalls = abortAt = 0;
    ASSERT_EQ(Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(CountingAbort), nullptr), 1);
    ASSERT_EQ(Escape(dc, STARTDOC, 4, "Test", nullptr), 1);
    // Covers columns 700 to 1000 and rows 250 to 752.
    const QRect black(700, 250, 301, 503); // crosses the first band's right edge
    int left = 0, bands = 0;
    RECT band;
    // An empty band still comes with a positive result, so the rectangle must be tested too. An
    // error would also end the loop, and the check on left afterwards tells the two apart.
    while (Escape(dc, NEXTBAND, 0, nullptr, &band) > 0 && band.right > band.left &&
           band.bottom > band.top) {
        ++bands;
        EXPECT_EQ(band.left, left);
        EXPECT_EQ(band.top, 0);
        EXPECT_EQ(band.bottom, 3508);
        // At 4 bytes a dot, 16 MiB hold at most 1195 columns of 3508 rows. Together with the
        // multiple of 840 asked below, that puts the band edges at 840, 1680 and 2479.
        EXPECT_LE(4L * 3508 * (band.right - band.left), 16L << 20);
        // the width of whole dots of every scale from 1 to 8
        if (band.right < 2479) {
            EXPECT_EQ((band.right - band.left) % 840, 0);
        }
        BANDINFOSTRUCT info{};
        EXPECT_EQ(Escape(dc, BANDINFO, sizeof info, reinterpret_cast<LPCSTR>(&info), &info), 1);
        EXPECT_EQ(info.fGraphicsFlag, TRUE);
        // The same page coordinates are used in each band, and the context must keep just the part
        // that falls inside the current one.
        PatBlt(dc, black.x(), black.y(), black.width(), black.height(), BLACKNESS);
        left = band.right;
    }
    EXPECT_EQ(left, 2479);
    EXPECT_GT(bands, 1);
    EXPECT_GT(abortCalls, bands) << "asked between bands and while each is sent";
    ASSERT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), 1);
    DeleteDC(dc);

    const std::vector<QImage> pages = test::RenderPages(Pdf(), 300);
    ASSERT_EQ(pages.size(), 1u);
    int wrong = 0;
    // Rendered at 300 dpi, one pixel is one printer dot, so the comparison can be exact. This
    // corner includes the band edge at column 840, where a gap or an overlap would show.
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x)
            wrong += qGray(pages[0].pixel(x, y)) != (black.contains(x, y) ? 0 : 255);
    EXPECT_EQ(wrong, 0);
}

TEST_F(PrinterTest, PagesDrawnWithoutBandsEndAtNewFrame) {
    const HDC dc = PdfContext();
    ASSERT_EQ(Escape(dc, STARTDOC, 4, "Test", nullptr), 1);
    PatBlt(dc, 10, 20, 30, 40, BLACKNESS);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    PatBlt(dc, 50, 60, 7, 8, BLACKNESS);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    ASSERT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), 1);
    DeleteDC(dc);

    const std::vector<QImage> pages = test::RenderPages(Pdf(), 300);
    ASSERT_EQ(pages.size(), 2u);
    // Each page must show its own rectangle and white elsewhere, so a first page drawn again on
    // the second would count as wrong.
    const QRect drawn[] = {QRect(10, 20, 30, 40), QRect(50, 60, 7, 8)};
    for (int p = 0; p < 2; ++p) {
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                wrong += qGray(pages[p].pixel(x, y)) != (drawn[p].contains(x, y) ? 0 : 255);
        EXPECT_EQ(wrong, 0) << "page " << p + 1;
    }
}

TEST_F(PrinterTest, AnAbortProcedureThatSaysStopGivesTheJobUp) {
    const HDC dc = PdfContext();
    abortCalls = 0;
    abortAt = 3;
    Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(CountingAbort), nullptr);
    ASSERT_EQ(Escape(dc, STARTDOC, 4, "Test", nullptr), 1);
    RECT band;
    int result;
    // Only a result of 0 or less ends this loop; the empty band does not. It relies on the abort
    // procedure refusing at its third call.
    while ((result = Escape(dc, NEXTBAND, 0, nullptr, &band)) > 0)
        PatBlt(dc, 0, band.top, 100, 100, BLACKNESS);
    EXPECT_EQ(result, SP_APPABORT);
    // Once it has said stop, the procedure is not asked again. The job is already over by then,
    // which is why ENDDOC fails next.
    EXPECT_EQ(abortCalls, 3);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    DeleteDC(dc);
}

// The file named holds an earlier job's page, which stays until a job ends.
TEST_F(PrinterTest, DeletingAContextInTheMiddleOfAJobGivesItUp) {
    // The text is 15 bytes long, the size checked below both during the job and after it is given
    // up.
    std::ofstream(Pdf()) << "an earlier page";
    const HDC dc = PdfContext();
    ASSERT_EQ(Escape(dc, STARTDOC, 4, "Test", nullptr), 1);
    RECT band;
    ASSERT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), 1);
    PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
    // Asking for the second band finishes the first, so the job has had something to print by the
    // time the file is checked.
    ASSERT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), 1);
    EXPECT_EQ(std::filesystem::file_size(Pdf()), 15u);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(std::filesystem::file_size(Pdf()), 15u);
    // Counts the entries of the folder. Anything the unfinished job had written next to the named
    // file would make it more than 1.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing beside it";
    // A deleted context answers 0 here, where a live one without a document would answer SP_ERROR.
    EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), 0) << "the context is gone";
}

} // namespace
