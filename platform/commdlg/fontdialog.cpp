// ChooseFont on the driver's font dialog, shown modally and run by the
// layer's loop. Sizes go between the record's pixels and the dialog's points
// at the screen's pixels per inch, as the drawing calls measure them.
#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/error.h"
#include "platform/gdi/typeface.h"
#include "platform/user/answers.h"
#include "platform/user/driver.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"
#include <QFontDatabase>
#include <QFontInfo>
#include <cmath>
#include <cstring>

namespace {

using platform::user::FontChoice;

int ScreenPixelsPerInch() {
    HDC screen = GetDC(0);
    const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    return perInch > 0 ? perInch : 96;
}

// The font the record holds, as the dialog names it: the face the name
// stands for here, at its size in points.
FontChoice Initial(const LOGFONT& lf) {
    const QFont face = platform::gdi::FaceFor(lf);
    const QFontInfo real(face);
    const int tenths =
        static_cast<int>(std::lround(720.0 * real.pixelSize() / ScreenPixelsPerInch()));
    return {real.family().toStdString(),
            tenths,
            lf.lfWeight ? lf.lfWeight : FW_NORMAL,
            lf.lfItalic != 0,
            lf.lfUnderline != 0,
            lf.lfStrikeOut != 0};
}

platform::user::FontInDialog SeamFont(const FontChoice& c) {
    return {c.family, c.pointSize, c.weight, c.italic, c.underline, c.strikeOut};
}

// The font chosen, or nothing after a cancel.
std::optional<FontChoice> Choose(const platform::user::FontDialogRequest& r) {
    std::unique_ptr<platform::user::FontDialogWindow> dialog =
        platform::user::driver().MakeFontDialog(r);
    platform::user::SeamWatcher* watcher = platform::user::Watcher();
    if (watcher) watcher->FontDialogShown({r.owner, SeamFont(r.initial)});
    if (auto answer = watcher ? watcher->TakeFontDialogAnswer() : std::nullopt) {
        if (!*answer) return std::nullopt;
        const platform::user::FontInDialog& f = **answer;
        return FontChoice{f.family, f.pointSize, f.weight, f.italic, f.underline, f.strikeOut};
    }
    dialog->Show();
    platform::user::RunModalLoop([&dialog] { return dialog->Done(); });
    return dialog->Chosen();
}

// The face's name as the record holds it, or nothing when it does not fit
// its 31 Latin-1 characters: a cut name would stand for another face.
std::optional<QByteArray> FaceName(const FontChoice& c) {
    const QString family = QString::fromStdString(c.family);
    const QByteArray latin1 = family.toLatin1();
    if (family.isEmpty() || QString::fromLatin1(latin1) != family || latin1.size() >= LF_FACESIZE)
        return std::nullopt;
    return latin1;
}

void WriteBack(CHOOSEFONT& cf, const FontChoice& c, const QByteArray& face) {
    LOGFONT& lf = *cf.lpLogFont;
    // A negative height is the characters' own, as the dialog's points are.
    lf.lfHeight = static_cast<short>(-std::lround(c.pointSize * ScreenPixelsPerInch() / 720.0));
    lf.lfWidth = 0;
    lf.lfEscapement = lf.lfOrientation = 0;
    lf.lfWeight = static_cast<short>(c.weight);
    lf.lfItalic = c.italic;
    const bool effects = cf.Flags & CF_EFFECTS;
    lf.lfUnderline = effects && c.underline;
    lf.lfStrikeOut = effects && c.strikeOut;
    lf.lfCharSet = ANSI_CHARSET;
    const bool fixed = QFontDatabase::isFixedPitch(QString::fromStdString(c.family));
    lf.lfPitchAndFamily = fixed ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_DONTCARE;
    std::memset(lf.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(lf.lfFaceName, face.constData(), static_cast<std::size_t>(face.size()));
    cf.iPointSize = c.pointSize;
    cf.nFontType = SCREEN_FONTTYPE | (c.weight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                   (c.italic ? ITALIC_FONTTYPE : 0);
}

} // namespace

BOOL ChooseFont(LPCHOOSEFONT cf) {
    if (!platform::commdlg::RecordFits(cf, kChooseFontSize16)) return FALSE;
    DWORD& error = platform::commdlg::ExtendedError();
    if (!cf->lpLogFont) {
        error = CDERR_INITIALIZATION;
        return FALSE;
    }
    // The screen's faces are the only ones offered.
    if (!(cf->Flags & CF_SCREENFONTS)) {
        error = CFERR_NOFONTS;
        return FALSE;
    }
    const HWND owner = platform::user::Lookup(cf->hwndOwner) ? cf->hwndOwner : 0;
    platform::user::FontDialogRequest request{
        owner,
        (cf->Flags & CF_INITTOLOGFONTSTRUCT) ? Initial(*cf->lpLogFont)
                                             : FontChoice{{}, 0, FW_NORMAL, false, false, false},
        (cf->Flags & (CF_SCALABLEONLY | CF_TTONLY)) != 0, (cf->Flags & CF_FIXEDPITCHONLY) != 0};
    for (;;) {
        const std::optional<FontChoice> choice = Choose(request);
        if (!choice) return FALSE;
        if (const std::optional<QByteArray> face = FaceName(*choice)) {
            WriteBack(*cf, *choice, *face);
            return TRUE;
        }
        MessageBox(owner,
                   "This font's name is too long for this program.\nPlease choose another font.",
                   "Font", MB_OK | MB_ICONEXCLAMATION);
        request.initial = *choice;
    }
}
