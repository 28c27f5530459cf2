// GetOpenFileName and GetSaveFileName on the driver's file dialog, shown
// modally and run by the layer's loop. The layer checks the rules of the
// record itself (folder and file must exist, replacing a file is asked
// first), so the dialog never runs a nested loop of its own.
#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/error.h"
#include "platform/commdlg/filter.h"
#include "platform/user/answers.h"
#include "platform/user/driver.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

DWORD& g_error = platform::commdlg::ExtendedError();

struct Request {
    HWND owner;
    bool save;
    QString title, directory, name;
    QStringList filters;
    int filterIndex;
    DWORD flags;
    QString defaultExtension; // lpstrDefExt, without its dot
};

// Paths in the record are in the local 8-bit encoding, as the file system
// takes them.
QString StartName(const OPENFILENAME& ofn) {
    const std::size_t n = strnlen(ofn.lpstrFile, ofn.nMaxFile);
    return QFile::decodeName(QByteArray(ofn.lpstrFile, static_cast<qsizetype>(n)));
}

Request RequestFor(const OPENFILENAME& ofn, bool save) {
    Request r{ofn.hwndOwner, save, {}, {}, StartName(ofn), {}, 0, ofn.Flags, {}};
    if (ofn.lpstrDefExt) r.defaultExtension = QString::fromLatin1(ofn.lpstrDefExt);
    if (r.owner && !platform::user::Lookup(r.owner)) r.owner = 0;
    r.title = ofn.lpstrTitle ? QString::fromLatin1(ofn.lpstrTitle)
                             : QString::fromLatin1(save ? "Save As" : "Open");
    r.directory = ofn.lpstrInitialDir && *ofn.lpstrInitialDir
                      ? QFile::decodeName(ofn.lpstrInitialDir)
                      : QDir::currentPath();
    // A path in the buffer chooses the folder too.
    if (r.name.contains('/')) {
        const QFileInfo info(r.name);
        r.directory = info.absolutePath();
        r.name = info.fileName();
    }
    r.filters = platform::commdlg::QtFilters(ofn.lpstrFilter);
    r.filterIndex =
        ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= static_cast<DWORD>(r.filters.size())
            ? static_cast<int>(ofn.nFilterIndex) - 1
            : 0;
    return r;
}

platform::user::FileDialogRequest DriverRequest(const Request& r) {
    platform::user::FileDialogRequest d{r.owner,
                                        r.save,
                                        r.title.toStdString(),
                                        r.directory.toStdString(),
                                        r.name.toStdString(),
                                        {},
                                        r.filterIndex};
    for (const QString& f : r.filters)
        d.filters.push_back(f.toStdString());
    return d;
}

void Record(const platform::user::FileDialogWindow& dialog, const Request& r) {
    platform::user::SeamWatcher* watcher = platform::user::Watcher();
    if (!watcher) return;
    watcher->FileDialogShown({r.owner, r.save, r.title.toStdString(), dialog.Directory(),
                              r.name.toStdString(), dialog.Filters(), dialog.SelectedFilter()});
}

QString Absolute(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath();
}

struct Choice {
    QString path;
    QString filter; // as Qt shows it
};

// The path chosen and the filter it was chosen with, or nothing after a cancel.
std::optional<Choice> Choose(const Request& r) {
    std::unique_ptr<platform::user::FileDialogWindow> dialog =
        platform::user::driver().MakeFileDialog(DriverRequest(r));
    Record(*dialog, r);
    platform::user::SeamWatcher* watcher = platform::user::Watcher();
    if (std::optional<platform::user::FileAnswer> answer =
            watcher ? watcher->TakeFileDialogAnswer() : std::nullopt) {
        if (answer->cancel) return std::nullopt;
        const bool listed = answer->filter >= 1 && answer->filter <= r.filters.size();
        return Choice{Absolute(answer->path),
                      listed ? r.filters[answer->filter - 1]
                             : QString::fromStdString(dialog->SelectedFilter())};
    }
    dialog->Show();
    platform::user::RunModalLoop([&dialog] { return dialog->Done(); });
    std::optional<std::string> chosen = dialog->Chosen();
    if (!chosen) return std::nullopt;
    return Choice{Absolute(*chosen), QString::fromStdString(dialog->SelectedFilter())};
}

// A name typed without an extension is saved as the chosen filter's kind of
// file, when it names one, else with the record's default extension; a name
// with a dot anywhere is taken as typed.
QString WithExtension(const Request& r, const Choice& choice) {
    QString extension = platform::commdlg::FilterExtension(choice.filter);
    if (extension.isEmpty()) extension = r.defaultExtension;
    const QFileInfo info(choice.path);
    if (!r.save || extension.isEmpty() || info.fileName().isEmpty() ||
        info.fileName().contains('.'))
        return choice.path;
    return choice.path + '.' + extension;
}

// The reason to ask again, or an empty text when the path will do. A save
// takes a new name whatever the record says of existing files, but its
// folder must exist.
QString Refusal(const Request& r, const QString& path) {
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || info.isDir()) return path + "\nInvalid file name.";
    if ((r.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) &&
        !QFileInfo(info.absolutePath()).isDir())
        return path + "\nPath does not exist.\nPlease verify the correct path was given.";
    if (!r.save && (r.flags & OFN_FILEMUSTEXIST) && !info.exists())
        return path + "\nFile not found.\nPlease verify the correct file name was given.";
    return {};
}

// A name with wildcards is a pattern to list by, never a file to open or
// make, as the system's dialog takes it.
bool IsPattern(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.contains('*') || name.contains('?');
}

bool ConfirmReplace(const Request& r, const QString& path) {
    const QByteArray text = (path + " already exists.\nDo you want to replace it?").toLatin1();
    const QByteArray title = r.title.toLatin1();
    return MessageBox(r.owner, text.constData(), title.constData(),
                      MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// Whether the chosen path will do; a refusal is shown, replacing a file asked
// about, and a pattern only asks again.
bool Acceptable(const Request& r, const QString& path) {
    if (IsPattern(path)) return false;
    const QString refusal = Refusal(r, path);
    if (!refusal.isEmpty()) {
        const QByteArray text = refusal.toLatin1(), title = r.title.toLatin1();
        MessageBox(r.owner, text.constData(), title.constData(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return !r.save || !QFileInfo(path).exists() || ConfirmReplace(r, path);
}

BOOL WriteBack(OPENFILENAME& ofn, const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    if (static_cast<DWORD>(bytes.size()) + 1 > ofn.nMaxFile) {
        // The buffer keeps what it held, so the next dialog still starts there.
        g_error = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn.lpstrFile, bytes.constData(), static_cast<std::size_t>(bytes.size()) + 1);
    const qsizetype slash = bytes.lastIndexOf('/');
    const qsizetype dot = bytes.lastIndexOf('.');
    ofn.nFileOffset = static_cast<UINT>(slash + 1);
    ofn.nFileExtension = static_cast<UINT>(dot > slash ? dot + 1 : bytes.size());
    return TRUE;
}

BOOL RunFileDialog(LPOPENFILENAME ofn, bool save) {
    if (!platform::commdlg::RecordFits(ofn, kOpenFileNameSize16)) return FALSE;
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        g_error = CDERR_INITIALIZATION;
        return FALSE;
    }
    Request request = RequestFor(*ofn, save);
    for (;;) {
        const std::optional<Choice> choice = Choose(request);
        if (!choice) return FALSE;
        // The record keeps the filter chosen, and the next dialog starts with it.
        if (const qsizetype at = request.filters.indexOf(choice->filter); at >= 0)
            request.filterIndex = static_cast<int>(at);
        const QString path = WithExtension(request, *choice);
        if (Acceptable(request, path)) {
            if (!WriteBack(*ofn, path)) return FALSE;
            if (!request.filters.isEmpty())
                ofn->nFilterIndex = static_cast<DWORD>(request.filterIndex) + 1;
            return TRUE;
        }
        // Ask again, starting from what was chosen.
        const QFileInfo chosen(path);
        request.directory = chosen.absolutePath();
        request.name = chosen.fileName();
    }
}

} // namespace

BOOL GetOpenFileName(LPOPENFILENAME ofn) {
    return RunFileDialog(ofn, false);
}
BOOL GetSaveFileName(LPOPENFILENAME ofn) {
    return RunFileDialog(ofn, true);
}
