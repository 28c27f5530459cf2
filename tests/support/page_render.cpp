/*
 * Runs Ghostscript through the shell, which writes one PGM file per page into a temporary folder,
 * and loads those files before the folder goes with its object.
 */
#include "tests/support/page_render.h"
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdlib>

namespace test {

std::vector<QImage> RenderPages(const std::string& pdf, int dpi) {
    QTemporaryDir folder;
    const std::string pattern = folder.filePath("page-%03d.pgm").toStdString();
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pgmraw -dTextAlphaBits=1 "
                                "-dGraphicsAlphaBits=1 -dInterpolateControl=0 -r" +
                                std::to_string(dpi) + " -sOutputFile='" + pattern + "' '" + pdf +
                                "' >/dev/null 2>&1";
    // a page at 600 dpi is past Qt's default limit for one image
    QImageReader::setAllocationLimit(1024);
    // Stays empty when the command fails, so a caller sees a failure as zero pages.
    std::vector<QImage> pages;
    if (std::system(command.c_str()) != 0) return pages;
    // The zero-padded numbers make name order page order up to 999 pages: page-002 sorts before
    // page-010.
    for (const QString& name :
         QDir(folder.path()).entryList({"page-*.pgm"}, QDir::Files, QDir::Name))
        pages.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

} // namespace test
