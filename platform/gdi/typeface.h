#pragma once
// Fonts as Qt draws them: fontconfig's face for a font record's face name, at
// the record's pixel height and weight, never antialiased. Laying out and
// drawing a line costs Qt some 15 microseconds, so a typeface keeps each line
// it has measured and the ink it has drawn: the next time it is a lookup and a
// copy of pixel runs.
#include "platform/gdi/objects.h"
#include <QFont>
#include <QImage>
#include <QRect>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::gdi {

QFont FaceFor(const LOGFONT& log);

// A line as the typeface draws it, its cell's top-left at (0, 0).
struct Lettering {
    struct Run {
        int y, x0, x1; // pixels x0 <= x < x1 of row y
    };
    int width = 0; // the advance
    bool inked = false;
    std::vector<Run> runs;
    QRect bounds; // the cell and the ink
};

class Typeface {
  public:
    explicit Typeface(const LOGFONT& log);
    int Height() const { return height_; }
    // The text is in the 8-bit character set.
    int Width(std::string_view line);
    const Lettering& Ink(std::string_view line);

  private:
    // Lines looked up without copying the text.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    Lettering* Known(std::string_view line);
    Lettering& Add(std::string_view line);
    void Render(std::string_view text, bool measured, Lettering& line);

    QFont face_;
    int height_ = 0, ascent_ = 0;
    std::unordered_map<std::string, Lettering, Hash, std::equal_to<>> lines_;
    QImage scratch_;
};

Typeface& TypefaceOf(Font& font);

} // namespace platform::gdi
