// What start-up leaves behind, and how the program ends.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/miscmain.h"
#include "platform/kernel/seam.h"
#include "resources/menu.h"
#include "tests/shell/program.h"
#include <cstring>

namespace {

using test::Program;

// The values are those after the first messages have run, not straight after StartUp(): `start` is
// 0 only once the edit window has painted. A mismatch is reported by name and the loop goes on to
// the rest.
TEST_F(Program, StartsWithTheDefaultSettings) {
    struct Expected {
        const char* name;
        long actual, expected;
    } values[] = {
        {"ary", ary, 50},
        {"ary1", ary1, 10},
        {"oldary", oldary, 50},
        {"oldary1", oldary1, 10},
        {"buttondown", buttondown, 0},
        {"start", start, 0}, // the first paint has made the canvas
        {"firsttime", firsttime, VIEW_DEPTH},
        {"resize", resize, 1},
        {"relx", relx, 0},
        {"rely", rely, 0},
        {"step", step, 5},
        {"angle", angle, 0},
        {"FarorX", FarorX, 104},
        {"dot_density", dot_density, 2},
        {"offset", offset, 100},
        {"show_focaldots", show_focaldots, 1},
        {"bmpx", bmpx, 640},
        {"bmpy", bmpy, 480},
        {"pr_aspect", pr_aspect, 1},
        {"pr_fullscreen", pr_fullscreen, 0},
        {"checktype", checktype(), toolNone},
        {"hitoval", static_cast<long>(hitoval), SRCCOPY},
        {"hitcross", static_cast<long>(hitcross), SRCCOPY},
    };
    for (const Expected& v : values)
        EXPECT_EQ(v.actual, v.expected) << v.name;
    // Outside the table because its columns are long, which would cut off a fraction.
    EXPECT_EQ(pr_xscale, 1.0f);
    EXPECT_EQ(pr_yscale, 1.0f);
    EXPECT_STREQ(StatusString, "");
    EXPECT_EQ(hInst, platform::kInstanceFirst);
}

// The tool buttons are 32 pixels square with a gap of one: columns 5 to 37 and 38 to 70, rows from
// 300, 333 and 366. ButtonRect is the smallest rectangle around them all, so moving a button at
// its edge means changing ButtonRect too.
TEST_F(Program, LaysOutThePaletteAndGauges) {
    struct Expected {
        const char* name;
        RECT actual, expected;
    } rects[] = {
        {"rectArrow", rectArrow, {30, 1, 40, 300}},  {"rectArrow1", rectArrow1, {0, 1, 10, 300}},
        {"rectOval", rectOval, {5, 300, 37, 332}},   {"rectBox", rectBox, {38, 300, 70, 332}},
        {"rectPoly", rectPoly, {5, 333, 37, 365}},   {"rectText", rectText, {38, 333, 70, 365}},
        {"rectCross", rectCross, {5, 366, 37, 398}}, {"ButtonRect", ButtonRect, {5, 300, 70, 398}},
    };
    for (const Expected& r : rects) {
        EXPECT_EQ(r.actual.left, r.expected.left) << r.name;
        EXPECT_EQ(r.actual.top, r.expected.top) << r.name;
        EXPECT_EQ(r.actual.right, r.expected.right) << r.name;
        EXPECT_EQ(r.actual.bottom, r.expected.bottom) << r.name;
    }
}

// The bitmap sizes must agree with the layout: arrows 10 wide for gauges 10 wide, button faces 32
// by 32 for rectangles such as 5 to 37. The stereogram has one bit per pixel, which fits the two
// entries of rdspal.
TEST_F(Program, MakesTheBitmapsAndPalettes) {
    BITMAP stereogram{};
    ASSERT_NE(GetObject(bmpout, sizeof stereogram, &stereogram), 0);
    EXPECT_EQ(stereogram.bmWidth, 640);
    EXPECT_EQ(stereogram.bmHeight, 480);
    EXPECT_EQ(stereogram.bmBitsPixel, 1);
    for (HBITMAP face : {hArrow, hArrow1}) {
        BITMAP arrow{};
        ASSERT_NE(GetObject(face, sizeof arrow, &arrow), 0);
        EXPECT_EQ(arrow.bmWidth, 10);
        EXPECT_EQ(arrow.bmHeight, 5);
        EXPECT_EQ(arrow.bmBitsPixel, 1);
    }
    for (HBITMAP face : {hOval, hBox, hPoly, hText, hCross}) {
        BITMAP button{};
        ASSERT_NE(GetObject(face, sizeof button, &button), 0);
        EXPECT_EQ(button.bmWidth, 32);
        EXPECT_EQ(button.bmHeight, 32);
        EXPECT_EQ(button.bmBitsPixel, 8);
    }
    // For a palette, GetObject gives just the number of entries, as a WORD. Were the second call
    // to fail, `entries` would still hold 256 and the check for 2 would catch it.
    WORD entries = 0;
    GetObject(bwpal, sizeof entries, &entries);
    EXPECT_EQ(entries, 256);
    GetObject(rdspal, sizeof entries, &entries);
    EXPECT_EQ(entries, 2);
}

TEST_F(Program, StartsWithoutPalettesWhenTheirMemoryIsShort) {
    // The fixture has already started the program with enough memory, so that run is ended first.
    // Its quit message, shared variables and list of shown dialogs are cleared in turn, or the
    // second start would inherit them and the count of message boxes would be off.
    DestroyWindow(Main());
    Pump();
    platform::seam::TakeQuit();
    ClearSharedVariables();
    platform::seam::ForgetShownDialogs();
    // Room for the black and white palette's record, not for the grey one's.
    platform::seam::SetGlobalMemoryLimit(100);
    // Queued before StartUp(), as the message box comes up during the start.
    platform::seam::AnswerNextMessageBox(IDOK);
    const BOOL started = StartUp(platform::kInstanceFirst, platform::kInstanceFirst, SW_SHOWNORMAL);
    // Lifted before the assertion, which leaves the test when it fails and would otherwise leave
    // the limit to later tests.
    platform::seam::SetGlobalMemoryLimit(0);
    ASSERT_TRUE(started);
    Pump();
    // Neither palette is made, though the small one would have fitted, and one message box tells
    // of both.
    EXPECT_EQ(bwpal, 0);
    EXPECT_EQ(rdspal, 0);
    const auto& boxes = platform::seam::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().text, "Couldn't allocate memory!");
    EXPECT_EQ(start, 0); // the edit window painted its canvas all the same
}

TEST_F(Program, PreparesTheDialogRecords) {
    EXPECT_STREQ(szFileName, "*.bmp");
    // Compared by memcmp because the filter has NULs inside, where a string comparison would stop.
    // The six strings with their NULs take 120 bytes; the literal's own NUL is the 121st and forms
    // the double NUL that ends the list.
    EXPECT_EQ(0, std::memcmp(szFilter,
                             "Pictures\0*.bmp;*.png;*.jpg;*.jpeg;*.pgm;*.ppm;*.pnm;*.tif;*.tiff;"
                             "*.webp\0Windows Bitmap(*.bmp)\0*.bmp\0All Files (*.*)\0*.*\0",
                             121));
    // Both records point to the same filter, file name and folder buffers, so a name written
    // through one is seen by the other. EXPECT_EQ compares the addresses here, EXPECT_STREQ the
    // text.
    for (const OPENFILENAME* record : {&ofn, &ofn1}) {
        EXPECT_EQ(record->lStructSize, 72u);
        EXPECT_EQ(record->hwndOwner, Main());
        EXPECT_EQ(record->lpstrFilter, szFilter);
        EXPECT_STREQ(record->lpstrDefExt, "bmp");
        EXPECT_EQ(record->nFilterIndex, 1u);
        EXPECT_EQ(record->lpstrFile, szFileName);
        EXPECT_EQ(record->nMaxFile, 4096u);
        EXPECT_EQ(record->lpstrInitialDir, szDirName);
    }
    EXPECT_STREQ(ofn.lpstrTitle, "Open Image");
    EXPECT_STREQ(ofn1.lpstrTitle, "Save RDS");
    EXPECT_EQ(lf.lfHeight, 26);
    EXPECT_EQ(lf.lfWidth, 10);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfQuality, 2);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x12);
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
    EXPECT_EQ(cf.lStructSize, 46u);
    EXPECT_EQ(cf.hwndOwner, Main());
    // The font record refers to `lf` itself, so the font dialog starts from and writes to the
    // values checked above.
    EXPECT_EQ(cf.lpLogFont, &lf);
    EXPECT_EQ(cf.Flags, 0x41u);
    EXPECT_EQ(cf.rgbColors, 0u);
    EXPECT_EQ(cf.nFontType, 0x2000u);
    EXPECT_EQ(cf.hDC, 0);
    EXPECT_EQ(cf.iPointSize, 0);
    EXPECT_EQ(pd.lStructSize, 52u);
    EXPECT_EQ(pd.hwndOwner, 0);
    EXPECT_EQ(pd.Flags, 0x100u);
    EXPECT_EQ(pd.hDevMode, 0);
    EXPECT_EQ(pd.hDC, 0);
}

TEST_F(Program, AnswersUnknownCommandsWithOne) {
    EXPECT_EQ(Command(999), 1);
    EXPECT_EQ(Command(IDM_CLOSE), 0); // does nothing
}

TEST_F(Program, MovingTheMainWindowRepaintsItWhole) {
    // Start-up leaves 1 here, so it is cleared first to show that the move sets it. The size
    // passed is the old one: only the position changes. Nothing is pumped, so the mark must be set
    // by the time MoveWindow returns.
    resize = 0;
    RECT outer;
    GetWindowRect(Main(), &outer);
    MoveWindow(Main(), outer.left + 5, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, TRUE);
    EXPECT_EQ(resize, 1);
}

TEST_F(Program, ExitEndsTheProgramWithCodeZero) {
    // The handles are taken first, because the program clears its own record of the main window
    // when it ends.
    HWND edit = Edit(), main = Main();
    Command(IDM_EXIT);
    EXPECT_EQ(platform::seam::TakeQuit(), 0);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_FALSE(IsWindow(hWndProgress));
}

} // namespace
