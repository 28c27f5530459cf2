#include "shell/picture_file.h"
#include "images/bitmap.h"
#include "images/dibutil.h"
#include "images/errors.h"
#include "images/file.h"

HBITMAP ReadDepthPicture(const char* path) {
    HANDLE dib = LoadDIB(path);
    if (!dib) return 0;
    HPALETTE greys = DIBPaletteToGrey(dib);
    HBITMAP picture = DIBToBitmap(dib, greys);
    DeleteObject(greys);
    DestroyDIB(dib);
    return picture;
}

void TellNoPicture(const char* path) {
    // A file that does not open has been told by LoadDIB.
    OFSTRUCT of;
    const HFILE file = OpenFile(path, &of, OF_READ);
    if (file == HFILE_ERROR) return;
    _lclose(file);
    DIBError(kErrNotDIB);
}
