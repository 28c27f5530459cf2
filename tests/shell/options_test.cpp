// The Options dialog through its controls: what OK stores, what applies at
// once, the scroll-bar steps and the previews.
#include "common/globals.h"
#include "common/mainwindow.h"
#include "generator/dot_rule.h"
#include "generator/ui/options.h"
#include "resources/menu.h"
#include "tests/shell/program.h"
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::seam::Key;
using test::OpenDialog;
using test::Program;
using test::Script;

// Virtual-key codes. Options sends one of them last, so each run ends either by Enter, which
// stores, or by Escape, which cancels.
constexpr WORD kReturn = 0x0D, kEscape = 0x1B;

// Runs "Set Options..." with these steps inside the dialog, then the key.
void Options(std::vector<std::function<void(HWND)>> steps, WORD ending,
             std::function<void(HWND)> before = {}) {
    // Each step is wrapped so that OpenDialog() is asked when the step runs. The dialog does not
    // exist yet while this list is built.
    std::vector<std::function<void()>> s;
    for (auto& step : steps)
        s.push_back([step] { step(OpenDialog()); });
    // The hook and the key share the last entry, so the hook sees the result of every step while
    // the dialog is still open. An empty std::function must not be called, hence the test.
    s.push_back([ending, before] {
        if (before) before(OpenDialog());
        Key(OpenDialog(), ending);
    });
    // The script has to be in place before the command goes out, because SendMessage returns only
    // after the command has been handled.
    Script(s);
    SendMessage(MainWnd->hWnd, WM_COMMAND, IDM_OPTIONS, 0);
}

// Replaces the field's whole text. Only the pointer is captured, so the text must outlive the
// dialog, as string literals do.
std::function<void(HWND)> Type(int id, const char* text) {
    return [id, text](HWND d) { SetDlgItemText(d, id, text); };
}

// What the bar tells its dialog for a user's action on it.
std::function<void(HWND)> Bar(int id, WPARAM code, short thumb = 0) {
    // WM_HSCROLL in its 16-bit packing: the code in wParam, the thumb position in the low word and
    // the bar's handle in the high word. A thumb of -1 travels as 0xFFFF.
    return [id, code, thumb](HWND d) {
        SendMessage(d, WM_HSCROLL, code, MAKELPARAM(static_cast<WORD>(thumb), GetDlgItem(d, id)));
    };
}

// Levels are held to 1..32, so "0" becomes 1 and "40" becomes 32. Text without a number counts as
// 0, which gives 1 level or an angle of 0.
TEST_F(Program, OkStoresTheLevelsAndTheAngleWithinTheirLimits) {
    const struct {
        const char *levels, *angle;
        short step, angle_;
    } cases[] = {{"0", "-45", 1, -45},
                 {"", "abc", 1, 0},
                 {"letters", "7", 1, 7},
                 {"40", "0", 32, 0},
                 {"12", "30", 12, 30}};
    for (const auto& c : cases) {
        std::string shown;
        // Reads the field before Enter is sent, since afterwards there is no dialog left to ask.
        Options({Type(101, c.levels), Type(102, c.angle)}, kReturn, [&shown](HWND d) {
            char text[16];
            GetDlgItemText(d, 101, text, sizeof text);
            shown = text;
        });
        EXPECT_EQ(step, c.step) << c.levels;
        EXPECT_EQ(angle, c.angle_) << c.angle;
        EXPECT_EQ(shown, c.levels) << "the field keeps what was typed";
    }
}

// Controls 103 and the two fields wait for OK, while 105 and both bars write their globals at
// once, so Escape cannot take those back.
TEST_F(Program, CancelDropsLevelsAngleAndModeButKeepsWhatAppliedAtOnce) {
    const short oldStep = step, oldAngle = angle, oldMode = FarorX, oldDots = show_focaldots;
    Options({Type(101, "5"), Type(102, "15"), [](HWND d) { SendMessage(d, WM_COMMAND, 103, 0); },
             [](HWND d) { SendMessage(d, WM_COMMAND, 105, 0); }, Bar(107, SB_LINEDOWN),
             Bar(106, SB_BOTTOM)},
            kEscape);
    EXPECT_EQ(step, oldStep);
    EXPECT_EQ(angle, oldAngle);
    EXPECT_EQ(FarorX, oldMode);
    EXPECT_EQ(show_focaldots, oldDots ? 0 : 1);
    EXPECT_EQ(offset, 101);
    EXPECT_EQ(dot_density, 10);

    // The same command ended by Enter does store the mode, which is the control's own id. This
    // shows that Escape, not a dead button, kept the old one above.
    Options({[](HWND d) { SendMessage(d, WM_COMMAND, 103, 0); }}, kReturn);
    EXPECT_EQ(FarorX, 103);
}

// Bar 106 runs from -10 to 10 and jumps between -3 and 2, and a thumb dropped in the gap lands on
// 2. Bar 107 runs from 10 to 200 in pages of 10. A page that would overshoot is refused, not cut
// short: 195 stays 195, but 190 reaches 200.
TEST_F(Program, TheBarsStepAsTheirTablesSay) {
    const struct {
        int bar;
        short from;
        WPARAM code;
        short thumb, to;
    } cases[] = {
        {106, 2, SB_LINEUP, 0, -3},         {106, -3, SB_LINEDOWN, 0, 2},
        {106, 5, SB_THUMBTRACK, 0, 2},      {106, 5, SB_THUMBPOSITION, -1, 2},
        {106, -10, SB_LINEUP, 0, -10},      {106, 10, SB_PAGEDOWN, 0, 10},
        {106, 4, SB_TOP, 0, -10},           {106, -4, SB_BOTTOM, 0, 10},
        {106, 4, SB_ENDSCROLL, 0, 4},       {106, 2, SB_PAGEUP, 0, -3},
        {107, 10, SB_LINEUP, 0, 10},        {107, 25, SB_PAGEUP, 0, 15},
        {107, 19, SB_PAGEUP, 0, 19},        {107, 195, SB_PAGEDOWN, 0, 195},
        {107, 190, SB_PAGEDOWN, 0, 200},    {107, 200, SB_LINEDOWN, 0, 200},
        {107, 50, SB_THUMBTRACK, 120, 120}, {107, 50, SB_TOP, 0, 10},
        {107, 50, SB_BOTTOM, 0, 200},       {107, 50, SB_ENDSCROLL, 0, 50},
    };
    for (const auto& c : cases) {
        // A reference, so the starting value is written to the global itself before the dialog
        // opens.
        short& value = c.bar == 106 ? dot_density : offset;
        value = c.from;
        short thumb = 0;
        Options({Bar(c.bar, c.code, c.thumb)}, kEscape, [&thumb, &c](HWND d) {
            // SB_CTL, because the bar is a control of its own and not a window's built-in scroll
            // bar.
            thumb = static_cast<short>(GetScrollPos(GetDlgItem(d, c.bar), SB_CTL));
        });
        EXPECT_EQ(value, c.to) << c.bar << " from " << c.from << " code " << c.code;
        EXPECT_EQ(thumb, c.to) << "the thumb follows";
    }
}

// The dialog's client area, and a preview point in device pixels.
struct Preview {
    platform::seam::Surface surface;
    std::uint32_t at(int x, int y) const {
        // Points are given for a client area of 450 by 312 and scaled to the real one. On a
        // surface 900 wide, x = 285 reads column 570.
        return surface.at(x * surface.width / 450, y * surface.height / 312);
    }
};

Preview PreviewOf() {
    Preview seen;
    Options({}, kEscape, [&seen](HWND d) {
        UpdateWindow(d); // timers come before paints
        seen.surface = platform::seam::ReadSurface(d);
    });
    return seen;
}

// The bars are three pixels wide with centres at 285 and 385, which is the offset of 100 apart.
// The other points lie beside and midway between them.
TEST_F(Program, TheDistancePreviewsBarsStandOneDotDistanceApart) {
    offset = 100;
    const Preview p = PreviewOf();
    for (int x : {284, 285, 286, 384, 385, 386})
        EXPECT_EQ(p.at(x, 187), test::kBlack) << x;
    for (int x : {280, 290, 335, 380, 390})
        EXPECT_NE(p.at(x, 187), test::kBlack) << x;
}

// A positive density n makes one dot in n black, and a negative one makes one in n the other
// colour: 10 gives 0.1 and -10 gives 0.9. The dots are random, hence the tolerance.
TEST_F(Program, TheDensityPreviewHasTheRarerColourInItsShare) {
    const struct {
        short density;
        double black; // share of black dots
    } cases[] = {{2, 0.5}, {10, 0.1}, {-10, 0.9}};
    for (const auto& c : cases) {
        dot_density = c.density;
        const Preview p = PreviewOf();
        int black = 0, all = 0;
        for (int x = 100; x < 166; ++x)
            for (int y = 180; y < 230; ++y, ++all)
                black += p.at(x, y) == test::kBlack;
        EXPECT_NEAR(double(black) / all, c.black, 0.06) << c.density;
    }
}

TEST_F(Program, EveryPaintDraws3300ValuesOfTheGenerator) {
    // A copy, so that drawing from it below leaves the program's generator alone.
    Random expected = rdsRandom;
    int paints = 0;
    Options({}, kEscape, [&paints](HWND d) {
        UpdateWindow(d);
        // One more paint, of the dot-distance area only: all 3300 values all the same.
        InvalidateRgn(d, RgnDotDist, TRUE);
        UpdateWindow(d);
        paints = 2;
    });
    for (int i = 0; i < paints * 3300; ++i)
        expected.Draw();
    // Comparing the states after 2 * 3300 = 6600 draws catches a value too many as well as one too
    // few.
    EXPECT_EQ(rdsRandom, expected);
}

} // namespace

namespace {

TEST_F(Program, TheHelpButtonOpensTheOptionsPageAndTheDialogsEndClosesIt) {
    std::string shown;
    // The title is read while the dialog is open. The second check, after Escape, finds the help
    // window gone.
    Options({[](HWND d) { SendMessage(d, WM_COMMAND, 998, 0); }}, kEscape,
            [&shown](HWND) { shown = platform::seam::HelpShown(); });
    EXPECT_EQ(shown, "Kavelo Help: Options");
    EXPECT_EQ(platform::seam::HelpShown(), "");
}

} // namespace
