// Unsaved work kept when the program is ended from outside (WM_ENDSESSION),
// and offered at the next start.
#include "common/globals.h"
#include "shell/recovery.h"
#include "tests/shell/program.h"
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using platform::seam::AnswerNextMessageBox;
using platform::seam::MessageBoxesShown;
using test::Program;

constexpr WPARAM kMake = 109, kExit = 105;
constexpr const char* kQuestion =
    "Kavelo was closed with unsaved work. Open the recovered picture?";

// RecoveryFolder() is asked anew on each call, so the path follows the environment of the moment.
std::string Kept(const char* name) {
    return RecoveryFolder() + "/recovered-" + name + ".bmp";
}
bool IsKept(const char* name) {
    return std::filesystem::exists(Kept(name));
}

// Removes the folder itself and not just the two pictures, so that the exists() checks that follow
// can't be met by an earlier case. A folder that isn't there is no error for remove_all.
void Forget() {
    std::filesystem::remove_all(RecoveryFolder());
}

TEST_F(Program, OnlyUnsavedWorkIsKeptWhenTheSessionEnds) {
    struct Case {
        short depth, stereogram;
        WPARAM ending;
        bool depthKept, stereogramKept;
    } cases[] = {
        {0, 0, TRUE, false, false}, {1, 0, TRUE, true, false},   {0, 1, TRUE, false, true},
        {1, 1, TRUE, true, true},   {1, 1, FALSE, false, false}, // the session goes on
    };
    // The program runs on after each WM_ENDSESSION, so one start serves all the cases.
    for (const Case& c : cases) {
        Forget();
        depthChanged = c.depth, stereoChanged = c.stereogram;
        SendMessage(Main(), WM_ENDSESSION, c.ending, 0);
        EXPECT_EQ(IsKept("depth"), c.depthKept) << c.depth << c.stereogram << c.ending;
        EXPECT_EQ(IsKept("stereogram"), c.stereogramKept) << c.depth << c.stereogram << c.ending;
    }
    // Work the user throws away at Exit is not kept.
    Forget();
    // One mark only, so that Exit asks one question and the single queued answer is enough.
    depthChanged = 1, stereoChanged = 0;
    AnswerNextMessageBox(IDNO);
    Command(kExit);
    EXPECT_EQ(MainWnd, nullptr);
    EXPECT_FALSE(std::filesystem::exists(RecoveryFolder()));
}

// The program started again after the end of a session, the question
// answered with `answer`.
class NextStart : public Program {
  protected:
    // The answer must be queued before the question comes up, so a test sets `answer` before it
    // calls SetUp().
    void Starting() override { AnswerNextMessageBox(answer); }
    int answer = IDNO;
};

// Each round ends the running program and starts it twice, leaving it running again, so the
// fixture's own SetUp() and TearDown() still pair up.
TEST_F(NextStart, OffersTheKeptWork) {
    for (int given : {IDYES, IDNO}) {
        Forget();
        // Two greys at uneven places: a picture given back flipped or with other levels would not
        // compare equal.
        test::FillBitmap(bmptmp, {100, 100, 300, 200}, RGB(77, 77, 77));
        test::FillBitmap(bmptmp, {0, 0, 40, 480}, RGB(200, 200, 200));
        depthChanged = 1;
        Command(kMake);
        // Copies of the pixels, taken while this run's bitmaps still exist, to compare with those
        // of the next start.
        const test::Pixels depth = test::ReadBitmap(bmptmp), stereogram = test::ReadBitmap(bmpout);
        SendMessage(Main(), WM_ENDSESSION, TRUE, 0);
        TearDown();

        answer = given;
        SetUp();
        // Both pictures were kept, yet one question covers them.
        ASSERT_EQ(MessageBoxesShown().size(), 1u) << given;
        EXPECT_EQ(MessageBoxesShown().front().text, kQuestion);
        EXPECT_EQ(MessageBoxesShown().front().owner, Main());
        EXPECT_FALSE(IsKept("depth") || IsKept("stereogram")) << "removed after the question";
        if (given == IDYES) {
            EXPECT_EQ(test::ReadBitmap(bmptmp).rgb, depth.rgb);
            EXPECT_EQ(test::ReadBitmap(bmpout).rgb, stereogram.rgb);
            EXPECT_EQ(depthChanged, 1) << "still unsaved";
            EXPECT_EQ(stereoChanged, 1) << "still unsaved";
        } else {
            // The point lies in the rectangle filled with 77 above, so black here means a fresh
            // canvas.
            EXPECT_EQ(test::ReadBitmap(bmptmp).at(150, 150), test::kBlack);
            EXPECT_EQ(depthChanged, 0);
            EXPECT_EQ(stereoChanged, 0);
        }
        TearDown();
        SetUp();
        EXPECT_TRUE(MessageBoxesShown().empty()) << "offered once";
    }
}

// The environment variable as it was, given back at the end of the scope.
class Setting {
  public:
    Setting(const char* name, const char* value) : name_(name) {
        // Copied into a string before the variable changes, as setenv may invalidate the pointer
        // from getenv. An empty old_ means the variable was unset, which is not the same as set to
        // "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Setting() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RecoveryFolder, IsTheStateFolderOfTheUser) {
    struct Case {
        const char *state, *home, *want;
    } cases[] = {
        {"/var/state", "/home/ann", "/var/state/kavelo"},
        {nullptr, "/home/ann", "/home/ann/.local/state/kavelo"},
        {"", "/home/ann", "/home/ann/.local/state/kavelo"},
        {"state", "/home/ann", "/home/ann/.local/state/kavelo"}, // relative: ignored
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both variables are set for each case, since HOME decides the result whenever the first
        // is unset, empty or relative. They are given back at the end of each pass.
        const Setting state("XDG_STATE_HOME", c.state), home("HOME", c.home);
        EXPECT_EQ(RecoveryFolder(), c.want) << (c.state ? c.state : "unset");
    }
}

} // namespace
