// "Change Font...": the font dialog on the text tool's font, and the text
// drawn afterwards in the face and size chosen.
#include "common/globals.h"
#include "editor/miscmain.h"
#include "resources/menu.h"
#include "tests/shell/drawing.h"
#include <cstring>
#include <set>

namespace {

using platform::seam::DialogFont;
using test::Drawing;

// The pixels of a picture whose colour is `ink`, from the top-left of their
// bounding box.
std::set<std::pair<int, int>> Ink(const test::Pixels& p, std::uint32_t ink) {
    std::set<std::pair<int, int>> at;
    int left = p.width, top = p.height;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == ink) left = std::min(left, x), top = std::min(top, y);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == ink) at.emplace(x - left, y - top);
    return at;
}

// `text` drawn in white with `font` on its own, as the drawing calls draw it.
std::set<std::pair<int, int>> InkOf(const char* text, const LOGFONT& font) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP picture = CreateBitmap(400, 200, 1, 8, nullptr);
    const HGDIOBJ oldBitmap = SelectObject(dc, picture);
    PatBlt(dc, 0, 0, 400, 200, BLACKNESS);
    HFONT face = CreateFontIndirect(&font);
    const HGDIOBJ oldFont = SelectObject(dc, face);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 20, 20, text, static_cast<int>(std::strlen(text)));
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(face);
    DeleteDC(dc);
    const test::Pixels p = test::ReadBitmap(picture);
    DeleteObject(picture);
    return Ink(p, 0xFFFFFF);
}

// Types the text into the text box and places it with a click.
void PlaceText(Drawing& d, const char* text, int x, int y) {
    const test::TextBoxAnswers answers(text, true);
    PressButton(toolText);
    d.Press(50, 50);
    d.Release(50, 50);
    d.Press(x, y);
    d.Release(x, y);
    platform::seam::PumpUntilIdle();
}

TEST_F(Drawing, ChangeFontStartsFromTheTextToolsFontAndTheNextTextUsesTheChoice) {
    platform::seam::AnswerNextFontDialog({"DejaVu Sans Mono", 300, FW_NORMAL, false, false, false});
    EXPECT_EQ(Command(IDM_FONT), 0);
    ASSERT_EQ(platform::seam::FontDialogsShown().size(), 1u);
    const auto& shown = platform::seam::FontDialogsShown()[0];
    EXPECT_EQ(shown.owner, Main());
    EXPECT_EQ(shown.font.weight, FW_BOLD) << "the start font, 26 pixels of bold serif";
    EXPECT_GT(shown.font.pointSize, 150);
    EXPECT_LT(shown.font.pointSize, 200);
    EXPECT_TRUE(platform::seam::MessageBoxesShown().empty());

    ary = 200;
    PlaceText(*this, "Wg", 300, 200);
    const std::set<std::pair<int, int>> placed = Ink(test::ReadBitmap(bmptmp), 0xC9C9C9);
    LOGFONT expected{};
    expected.lfHeight = -40; // 30 points at 96 pixels per inch
    expected.lfWeight = FW_NORMAL;
    std::strcpy(expected.lfFaceName, "DejaVu Sans Mono");
    EXPECT_GT(placed.size(), 100u);
    EXPECT_EQ(placed, InkOf("Wg", expected));
}

TEST_F(Drawing, ACancelledFontDialogKeepsTheFontAndAFailedOneSaysWhy) {
    const LOGFONT before = lf;
    platform::seam::CancelNextFontDialog();
    Command(IDM_FONT);
    EXPECT_EQ(std::memcmp(&lf, &before, sizeof lf), 0);
    EXPECT_TRUE(platform::seam::MessageBoxesShown().empty());

    cf.lStructSize = 0;
    platform::seam::AnswerNextMessageBox(IDOK);
    Command(IDM_FONT);
    ASSERT_EQ(platform::seam::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(platform::seam::MessageBoxesShown()[0].text, "Invalid structure size");
    EXPECT_EQ(std::memcmp(&lf, &before, sizeof lf), 0);
}

} // namespace
