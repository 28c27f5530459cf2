#pragma once
// Colour bitmaps made at 8 bits hold table indices (Format_Indexed8). Their
// table of 256 entries holds the colours drawn on them exactly, so a pixel
// reads back as the colour written; a free entry is 0, which no colour is
// (colours are opaque). A grey takes the entry of its level while that is
// free, so a depth picture's indices are its greys; another colour the first
// free entry. A colour that finds none turns the image into RGB32 first.
#include "platform/gdi/colour.h"
#include <QImage>
#include <array>
#include <cstdint>

namespace platform::gdi {

inline bool IsIndexed(const QImage& image) {
    return image.format() == QImage::Format_Indexed8;
}
// A new indexed image of black pixels; null when it cannot be had.
QImage MakeIndexedImage(int width, int height);
// Turns an indexed image into RGB32 of the same pixels.
void Promote(QImage* image);
// The 256 colours of an indexed image's entries (0 for a free one).
std::array<Rgb, 256> EntryColours(const QImage& image);
// n levels as words of four bytes: the level in each of the low three, `top`
// in the fourth (0 for a 32-bit DIB, 0xFF for a pixel). For an image whose
// entries are greys at their levels.
void SpreadLevels(const uchar* in, uchar* out, int n, std::uint32_t top);
// Frees every entry of an indexed image.
void FreeEntries(QImage* image);
// Whether each entry in use holds the grey of its own level.
bool GreysAtTheirLevels(const std::array<Rgb, 256>& colours);

// Finds and adds the entries of an indexed image. What it remembers is
// checked against the table at each answer, so a table changed behind it
// costs a search, never a wrong entry.
class Indexer {
  public:
    explicit Indexer(QImage* image) { Rebind(image); }
    // Forgets everything unless `image` holds the pixels it last worked on.
    void Rebind(QImage* image);
    // The entry of `colour`, added when new; false when the table is full.
    bool Find(Rgb colour, uchar* index);

  private:
    static constexpr unsigned kSlots = 512;
    struct Slot {
        Rgb colour = 0; // never a drawn colour: those are opaque
        uchar index = 0;
    };
    bool Holds(uchar index, Rgb colour) const { return image_->color(index) == colour; }
    Slot& SlotOf(Rgb colour);

    QImage* image_ = nullptr;
    const uchar* pixels_ = nullptr;
    Rgb last_ = 0;
    uchar lastIndex_ = 0;
    std::array<Slot, kSlots> slots_{};
};

// This thread's indexer, bound to `image`: drawing calls one after another on
// one bitmap find what the last one learnt.
Indexer& IndexerFor(QImage* image);

// The entry of `colour` in `image`, added when new; when the table is full the
// image becomes RGB32 and this is false.
bool IndexOrPromote(QImage* image, Rgb colour, uchar* index);

// The n pixels of `in` onto row y of an indexed image from x on; the image is
// made RGB32 first when they do not all fit its table.
void WriteIndexedRun(QImage* image, int x, int y, int n, const Rgb* in);

} // namespace platform::gdi
