#pragma once
// The main window's commands and its mouse handling, one file per menu or
// subsystem.
#include "platform/win16.h"

// Carries out the menu command `id`: 0, or 1 for an id that is not in the menu.
LRESULT MainCommand(WPARAM id);

// Height gauges and tool palette.
void PaletteButtonDown(WORD x, WORD y);
void GaugeDrag(WPARAM keys, WORD y);

// "File" menu.
// Makes the picture in file `path` the depth canvas, turned into greys; a
// file that cannot be read is told and leaves the canvas as it was. TRUE
// when the file was read as a picture.
BOOL OpenDepthPicture(const char* path);
void FileNew();
void FileOpen();
// Opens a file named outside the file dialog (on the command line, dropped
// on the window) as "Open..." opens the chosen one.
void OpenNamedFile(const char* path);
void FileSave();
void FileSaveStereogram();
void FilePrintStereogram();
void FileSetupPrinter();
void FileExit();

// "Options" menu, the stereogram's commands.
void ChangeFont();
void ShowStereogram();
void MakeStereogramCommand();

// "Edit" menu: the cut/copy box to the clipboard, and its picture back.
void CopyToClipboard();
void CutToClipboard();
void PasteFromClipboard();
// "Edit" menu: the depth canvas one step back or forward in its history.
void UndoCommand();
void RedoCommand();
// The picture in file `path` as a paste would make it, centred on `at` in
// the edit window; a file that cannot be read is told.
void PasteFromFile(const char* path, POINT at);

// Files dropped on the main window, or on the edit window (which hands them
// on): the first opens as "Open..." would, asking about unsaved work first,
// or, dropped on the edit window with the cut/copy tool, becomes a paste
// there. Either finishes the drop.
void FilesDropped(HDROP drop);
void FilesDroppedOnCanvas(HDROP drop);

// "Help" menu: "Help..." opens the help viewer at its index.
void HelpCommand();
