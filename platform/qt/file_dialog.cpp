// The file dialog: Qt's, shown window-modal and never exec()'d; the layer
// checks the record's rules itself, so Qt confirms nothing of its own, and
// files are judged by their names, so Qt reads none.
#include "platform/qt/driver.h"
#include "platform/qt/modal_dialog.h"
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMimeDatabase>

namespace platform::qt {
namespace {

// Icons and type names from the file's name alone. Qt's own provider reads a
// file to guess its type when its name says nothing, and some files (such as
// /proc/kmsg to root) block whoever reads them, and the dialog with them.
class NameOnlyIcons final : public QFileIconProvider {
  public:
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return mimes_.mimeTypeForName("inode/directory").comment();
        return mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).comment();
    }

  private:
    QMimeDatabase mimes_;
};

class QtFileDialog final : public user::FileDialogWindow {
  public:
    explicit QtFileDialog(const user::FileDialogRequest& r)
        : dialog_(DialogParent(r.owner), [](QWidget* parent) { return new QFileDialog(parent); }) {
        dialog_->setIconProvider(&icons_);
        dialog_->setWindowTitle(QString::fromStdString(r.title));
        dialog_->setDirectory(QString::fromStdString(r.directory));
        dialog_->setFileMode(QFileDialog::AnyFile);
        dialog_->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog_->setOption(QFileDialog::DontConfirmOverwrite);
        if (!r.filters.empty()) {
            QStringList filters;
            for (const std::string& f : r.filters)
                filters << QString::fromStdString(f);
            dialog_->setNameFilters(filters);
            dialog_->selectNameFilter(filters[r.filterIndex]);
        }
        dialog_->selectFile(QString::fromStdString(r.name));
    }

    std::string Directory() const override {
        return dialog_->directory().absolutePath().toStdString();
    }
    std::vector<std::string> Filters() const override {
        std::vector<std::string> filters;
        for (const QString& f : dialog_->nameFilters())
            filters.push_back(f.toStdString());
        return filters;
    }
    std::string SelectedFilter() const override {
        return dialog_->selectedNameFilter().toStdString();
    }
    void Show() override { dialog_->show(); }
    bool Done() const override { return dialog_.Done(); }
    std::optional<std::string> Chosen() const override {
        if (!dialog_ || dialog_->result() != QDialog::Accepted ||
            dialog_->selectedFiles().isEmpty())
            return std::nullopt;
        return dialog_->selectedFiles().front().toStdString();
    }

  private:
    NameOnlyIcons icons_;
    ModalDialog<QFileDialog> dialog_;
};

} // namespace

std::unique_ptr<user::FileDialogWindow>
QtDriver::MakeFileDialog(const user::FileDialogRequest& request) {
    return std::make_unique<QtFileDialog>(request);
}

} // namespace platform::qt
