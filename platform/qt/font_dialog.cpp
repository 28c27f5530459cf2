// The font dialog: Qt's, shown window-modal and never exec()'d.
#include "platform/qt/driver.h"
#include "platform/qt/modal_dialog.h"
#include <QFontDialog>
#include <QFontInfo>
#include <cmath>

namespace platform::qt {
namespace {

// An empty family or a size of zero or less leaves Qt's default in place.
QFont QtFont(const user::FontChoice& c) {
    QFont font;
    if (!c.family.empty()) font.setFamily(QString::fromStdString(c.family));
    // Sizes come in tenths of a point: 105 becomes 10.5.
    if (c.pointSize > 0) font.setPointSizeF(c.pointSize / 10.0);
    font.setWeight(QFont::Weight(c.weight));
    font.setItalic(c.italic);
    font.setUnderline(c.underline);
    font.setStrikeOut(c.strikeOut);
    return font;
}

// The constructor sets the dialog up; Show opens it without waiting, so the outcome is read later
// through Done and Chosen.
class QtFontDialog final : public user::FontDialogWindow {
  public:
    explicit QtFontDialog(const user::FontDialogRequest& r)
        : dialog_(DialogParent(r.owner), [](QWidget* parent) { return new QFontDialog(parent); }) {
        dialog_->setWindowTitle("Font");
        QFontDialog::FontDialogOptions options;
        if (r.scalableOnly) options |= QFontDialog::ScalableFonts;
        if (r.fixedPitchOnly) options |= QFontDialog::MonospacedFonts;
        dialog_->setOptions(options);
        dialog_->setCurrentFont(QtFont(r.initial));
    }

    void Show() override { dialog_->show(); }
    bool Done() const override { return dialog_.Done(); }
    // Gives nothing while the dialog is still open as well as after a cancel, since its result is
    // Accepted only once the user has confirmed.
    std::optional<user::FontChoice> Chosen() const override {
        if (!dialog_ || dialog_->result() != QDialog::Accepted) return std::nullopt;
        const QFont font = dialog_->selectedFont();
        // A size the dialog gives in pixels is told in points all the same.
        const double points =
            font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
        // Back to tenths of a point, the unit QtFont takes: 10.5 gives 105. Rounding, unlike a
        // bare cast, loses no tenth when the product falls just under a whole number.
        return user::FontChoice{font.family().toStdString(),
                                static_cast<int>(std::lround(points * 10)),
                                font.weight(),
                                font.italic(),
                                font.underline(),
                                font.strikeOut()};
    }

  private:
    ModalDialog<QFontDialog> dialog_;
};

} // namespace

std::unique_ptr<user::FontDialogWindow>
QtDriver::MakeFontDialog(const user::FontDialogRequest& request) {
    return std::make_unique<QtFontDialog>(request);
}

} // namespace platform::qt
