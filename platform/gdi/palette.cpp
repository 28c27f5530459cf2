// Logical palettes. The display keeps RGB, so realising maps nothing: a
// colour reference finds its entry when it is drawn.
#include "platform/gdi/context.h"

using namespace platform::gdi;

namespace {

// The colour of a display palette slot: the static colours at both ends, the
// last palette realised in the foreground in between.
std::vector<Rgb>& Middle() {
    static std::vector<Rgb> colours;
    return colours;
}

Rgb SlotColour(unsigned slot) {
    if (slot < 10) return kDefaultColours[slot];
    if (slot >= 246 && slot < 256) return kDefaultColours[slot - 236];
    return slot < Middle().size() ? Middle()[slot] : kBlack;
}

} // namespace

HPALETTE CreatePalette(const LOGPALETTE* log) {
    if (!log || log->palVersion != 0x300 || log->palNumEntries == 0 || log->palNumEntries > 256)
        return 0;
    auto palette = std::make_unique<Palette>();
    for (unsigned i = 0; i < log->palNumEntries; ++i) {
        const PALETTEENTRY& e = log->palPalEntry[i];
        palette->flags.push_back(e.peFlags);
        palette->colours.push_back(e.peFlags & PC_EXPLICIT ? SlotColour(e.peRed | (e.peGreen << 8))
                                                           : MakeRgb(e.peRed, e.peGreen, e.peBlue));
    }
    return Add(std::move(palette));
}

HPALETTE SelectPalette(HDC handle, HPALETTE paletteHandle, BOOL forceBackground) {
    DC* dc = FindDC(handle);
    Palette* palette = Get<Palette>(paletteHandle);
    if (!dc || !palette) return 0;
    const HPALETTE old = dc->palette;
    ++palette->selections;
    if (Palette* previous = Get<Palette>(old)) --previous->selections;
    dc->palette = paletteHandle;
    dc->paletteBackground = forceBackground != FALSE;
    return old;
}

UINT RealizePalette(HDC handle) {
    const DC* dc = FindDC(handle);
    if (!dc) return 0;
    const Palette* palette = Get<Palette>(dc->palette);
    if (palette->isDefault) return 0;
    if (!dc->paletteBackground) Middle() = palette->colours;
    return static_cast<UINT>(palette->colours.size());
}
