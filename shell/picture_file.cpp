/*
 * Takes a file through a DIB and a grey palette to a bitmap the caller owns; both intermediates
 * are freed before the result is checked.
 */
#include "shell/picture_file.h"
#include "images/bitmap.h"
#include "images/dibutil.h"
#include "images/errors.h"
#include "images/file.h"
#include "images/picture_file.h"

HBITMAP ReadDepthPicture(const char* path) {
    HANDLE dib = LoadPicture(path);
    if (!dib) return 0;
    HPALETTE greys = DIBPaletteToGrey(dib);
    HBITMAP picture = DIBToBitmap(dib, greys);
    DeleteObject(greys);
    DestroyDIB(dib);
    if (!picture) DIBError(kErrNotDIB);
    return picture;
}
