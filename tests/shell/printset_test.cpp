// The print-setup dialog through its controls: the scales typed, Keep Aspect
// and Full Screen with the texts they show, what OK and Cancel keep, and the
// preview's page box for portrait and landscape pages.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "printing/printset.h"
#include "tests/shell/program.h"
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::seam::Key;
using test::OpenDialog;
using test::Program;
using test::Script;

constexpr WORD kReturn = 0x0D, kEscape = 0x1B, kTab = 0x09, kBack = 0x08, kEnd = 0x23;
constexpr PRINFO kPortrait{2400, 3150, 300, 300}, kLandscape{3150, 2400, 300, 300};

using Step = std::function<void(HWND)>;

// Runs the dialog on `page` with these steps inside it, then the key; `last`
// looks at the dialog before the key. Returns what the dialog ended with.
int PrintSet(PRINFO page, std::vector<Step> steps, WORD ending, Step last = {}) {
    prinfo = page;
    std::vector<std::function<void()>> s;
    for (auto& step : steps)
        s.push_back([step] { step(OpenDialog()); });
    s.push_back([ending, last] {
        if (last) last(OpenDialog());
        Key(OpenDialog(), ending);
    });
    Script(s);
    const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(SETPRINTDLG), hInst);
    const int result = DialogBox(hInst, "PRINTSET", MainWnd->hWnd, proc);
    FreeProcInstance(proc);
    return result;
}

// What a user leaves in an edit after selecting its text and typing over it.
Step Type(int id, const char* text) {
    return [id, text](HWND d) {
        SetFocus(GetDlgItem(d, id));
        SetDlgItemText(d, id, text);
    };
}

Step Click(int id) {
    return [id](HWND d) { platform::seam::Click(GetDlgItem(d, id), 4, 4); };
}

std::string Text(HWND d, int id) {
    char text[32] = "";
    GetDlgItemText(d, id, text, sizeof text);
    return text;
}

struct Shown {
    std::string x, y;
    bool aspect = false, fullScreen = false;
};

Step Look(Shown& shown) {
    return [&shown](HWND d) {
        shown = {Text(d, 101), Text(d, 102), IsDlgButtonChecked(d, 103) != 0,
                 IsDlgButtonChecked(d, 104) != 0};
    };
}

struct EditCase {
    const char* name;
    float x, y;
    short aspect;
    std::vector<Step> steps;
    float xAfter, yAfter;
    Shown shown;
};

TEST_F(Program, TheScalesFollowTheEditsAndStayOnThePage) {
    const EditCase cases[] = {
        {"YWithAspect", 1, 1, 1, {Type(102, "2")}, 2.6666667f, 2, {"2.667", "2", true, false}},
        {"YCutByThePage", 1, 1, 1, {Type(102, "4")}, 3.75f, 2.8125f, {"3.750", "4", true, false}},
        {"XWithAspect", 1, 1, 1, {Type(101, "3")}, 3, 2.25f, {"3", "2.250", true, false}},
        {"XCutKeepsTheTypedText", 1, 1, 0, {Type(101, "5")}, 3.75f, 1, {"5", "1.000", false}},
        {"ZeroIsTheSmallestScale", 1, 1, 0, {Type(101, "0")}, 0.001f, 1, {"0", "1.000", false}},
        {"TextIsZero", 1, 2, 0, {Type(102, "abc")}, 1, 0.001f, {"1.000", "abc", false}},
        {"NegativeAsTyped", 1, 1, 0, {Type(102, "-2")}, 1, -2, {"1.000", "-2", false}},
        {"AtMostSixCharacters",
         1,
         1,
         0,
         {Type(101, "1.2345678")},
         1.2345f,
         1,
         {"1.2345678", "1.000", false}},
        {"FullScreen", 1, 1, 0, {Click(104)}, 3.75f, 6.5625f, {"3.750", "6.562", false, true}},
        {"FullScreenWithAspect",
         1,
         1,
         1,
         {Click(104)},
         3.75f,
         2.8125f,
         {"3.750", "2.812", true, true}},
        {"FullScreenTwiceStaysOn",
         1,
         1,
         0,
         {Click(104), Click(104)},
         3.75f,
         6.5625f,
         {"3.750", "6.562", false, true}},
        {"AnEditClearsFullScreen",
         1,
         1,
         0,
         {Click(104), Type(101, "2")},
         2,
         6.5625f,
         {"2", "6.562", false, false}},
        {"ClearingAspectChangesNoScale", 2, 1, 1, {Click(103)}, 2, 1, {"2.000", "1.000", false}},
        {"SettingAspectTakesXFromY", 1, 1.5f, 0, {Click(103)}, 2, 1.5f, {"2.000", "1.500", true}},
        {"SettingAspectStaysOnThePage",
         1,
         3,
         0,
         {Click(103)},
         3.75f,
         2.8125f,
         {"3.750", "2.812", true}},
        // the focus comes into X first, then Tab takes it to Y
        {"TabbingInTakesTheShownNumber",
         1,
         2.6666667f,
         0,
         {[](HWND d) { Key(d, kTab); }},
         1,
         2.667f,
         {"1.000", "2.667", false}},
    };
    for (const EditCase& c : cases) {
        pr_xscale = c.x;
        pr_yscale = c.y;
        pr_aspect = c.aspect;
        pr_fullscreen = 0;
        Shown shown;
        EXPECT_EQ(PrintSet(kPortrait, c.steps, kReturn, Look(shown)), 1) << c.name;
        EXPECT_FLOAT_EQ(pr_xscale, c.xAfter) << c.name;
        EXPECT_FLOAT_EQ(pr_yscale, c.yAfter) << c.name;
        EXPECT_EQ(shown.x, c.shown.x) << c.name;
        EXPECT_EQ(shown.y, c.shown.y) << c.name;
        EXPECT_EQ(shown.aspect, c.shown.aspect) << c.name;
        EXPECT_EQ(shown.fullScreen, c.shown.fullScreen) << c.name;
        EXPECT_EQ(pr_fullscreen, c.shown.fullScreen ? 1 : 0) << c.name;
        EXPECT_EQ(pr_aspect, c.shown.aspect ? 1 : 0) << c.name;
    }
}

TEST_F(Program, KeysTypedIntoAScaleCountAsTheyComeAndTheDialogsOwnTextsDoNot) {
    pr_xscale = pr_yscale = 1;
    pr_aspect = 1;
    Shown shown;
    // the user clicks into Y-Scale, goes to the end of "1.000", rubs it out
    // and types 2
    std::vector<Step> steps = {Click(102)};
    steps.push_back([](HWND d) { Key(d, kEnd); });
    for (int i = 0; i < 5; ++i)
        steps.push_back([](HWND d) { Key(d, kBack); });
    steps.push_back([](HWND d) { Key(d, '2'); });
    PrintSet(kPortrait, steps, kReturn, Look(shown));
    EXPECT_FLOAT_EQ(pr_yscale, 2);
    EXPECT_FLOAT_EQ(pr_xscale, 2.6666667f);
    EXPECT_EQ(shown.x, "2.667");
    EXPECT_EQ(shown.y, "2");
}

// The dialog opens with X-Scale's "1.000" selected: a key typed at once
// replaces it, and Keep Aspect follows with Y-Scale.
TEST_F(Program, AKeyTypedAtOnceReplacesTheScaleTheDialogShows) {
    pr_xscale = pr_yscale = 1;
    pr_aspect = 1;
    Shown shown;
    PrintSet(kPortrait, {[](HWND d) { Key(d, '2'); }}, kReturn, Look(shown));
    EXPECT_FLOAT_EQ(pr_xscale, 2);
    EXPECT_FLOAT_EQ(pr_yscale, 1.5f);
    EXPECT_EQ(shown.x, "2");
    EXPECT_EQ(shown.y, "1.500");
}

TEST_F(Program, CancelKeepsWhatTheDialogSetAndOkStoresKeepAspect) {
    pr_xscale = pr_yscale = 1;
    pr_aspect = 1;
    // the box is cleared, then checked again: only OK stores the box
    EXPECT_EQ(PrintSet(kPortrait, {Type(102, "2"), Click(103)}, kEscape), 0);
    EXPECT_FLOAT_EQ(pr_yscale, 2);
    EXPECT_FLOAT_EQ(pr_xscale, 2.6666667f);
    EXPECT_EQ(pr_aspect, 0);
    EXPECT_EQ(RgnPrint, 0) << "the preview's region goes with the dialog";

    Shown shown;
    PrintSet(kPortrait, {}, kEscape, Look(shown));
    EXPECT_EQ(shown.x, "2.667") << "shown again the next time";
    EXPECT_FALSE(shown.aspect);
    EXPECT_EQ(PrintSet(kPortrait, {Click(103)}, kReturn), 1);
    EXPECT_EQ(pr_aspect, 1);
}

// The page box and the picture box of the preview, in preview units, measured
// on a client area of two pixels to a unit.
struct Boxes {
    int pageWidth = 0, pageHeight = 0, pictureWidth = 0, pictureHeight = 0;
};

Boxes Measure(PRINFO page) {
    Boxes boxes;
    PrintSet(page, {}, kEscape, [&boxes](HWND d) {
        RECT outer, client;
        GetWindowRect(d, &outer);
        GetClientRect(d, &client);
        MoveWindow(d, outer.left, outer.top, 2 * 466 + outer.right - outer.left - client.right,
                   2 * 222 + outer.bottom - outer.top - client.bottom, TRUE);
        InvalidateRect(d, nullptr, TRUE);
        UpdateWindow(d);
        const platform::seam::Surface s = platform::seam::ReadSurface(d);
        ASSERT_EQ(s.width, 2 * 466);
        // Each box runs from its corner to the last pixel of its outline, the
        // picture one unit inside the page.
        const int left = 2 * 210, top = 2 * 100;
        auto run = [&s](int x, int y, int dx, int dy, std::uint32_t stop) {
            int n = 0;
            for (; x < s.width && y < s.height && s.at(x, y) != stop; x += dx, y += dy)
                ++n;
            return n;
        };
        const std::uint32_t outline = test::kBlack, white = test::kWhite;
        // along the page's top edge to its end, down its left edge to its end
        int x = left, y = top;
        while (x + 1 < s.width && s.at(x + 1, top) == outline)
            ++x;
        boxes.pageWidth = (x + 1 - left) / 2;
        while (y + 1 < s.height && s.at(left, y + 1) == outline)
            ++y;
        boxes.pageHeight = (y + 1 - top) / 2;
        // the picture from one unit in, up to the white page around it
        boxes.pictureWidth = run(left + 2, top + 4, 1, 0, white) / 2 + 2;
        boxes.pictureHeight = run(left + 4, top + 2, 0, 1, white) / 2 + 2;
    });
    return boxes;
}

TEST_F(Program, ThePreviewShowsThePageAndThePartThePictureCovers) {
    const struct {
        const char* name;
        PRINFO page;
        float x, y;
        Boxes expected;
    } cases[] = {
        {"Portrait", kPortrait, 1, 1, {101, 100, 26, 15}},
        {"Landscape", kLandscape, 1, 1, {100, 57, 20, 11}},
        {"PortraitScaled", kPortrait, 3, 2.8125f, {101, 100, 80, 42}},
    };
    for (const auto& c : cases) {
        pr_xscale = c.x;
        pr_yscale = c.y;
        pr_aspect = 0;
        const Boxes b = Measure(c.page);
        EXPECT_EQ(b.pageWidth, c.expected.pageWidth) << c.name;
        EXPECT_EQ(b.pageHeight, c.expected.pageHeight) << c.name;
        EXPECT_EQ(b.pictureWidth, c.expected.pictureWidth) << c.name;
        EXPECT_EQ(b.pictureHeight, c.expected.pictureHeight) << c.name;
    }
}

} // namespace

namespace {

TEST_F(Program, TheHelpButtonOpensThePrintingPage) {
    std::string shown;
    PrintSet(kPortrait, {[](HWND d) { SendMessage(d, WM_COMMAND, 998, 0); }}, kEscape,
             [&shown](HWND) { shown = platform::seam::HelpShown(); });
    EXPECT_EQ(shown, "Kavelo Help: Printing");
    platform::seam::CloseHelpWindow();
}

} // namespace
