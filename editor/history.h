#pragma once
// The depth canvas's history: each change to bmptmp is a step kept as the
// pixels of the rectangle it changed, before and after, so that "Undo" and
// "Redo" can put either back. At most kMostSteps steps and kMostBytes of
// pixels are kept; the oldest go first. The mark of unsaved work follows the
// steps: the state last saved or opened is clean wherever it is reached from;
// "Undo" and "Redo" in the main window's menu are greyed while they have no
// step to take.
#include "platform/win16.h"
#include <cstddef>

constexpr std::size_t kMostSteps = 100;
constexpr std::size_t kMostBytes = 64u << 20;

// Keeps the canvas under `area` (canvas coordinates) before a change that
// leaves the bitmap in place.
void BeginDepthStep(RECT area);
// Keeps the whole canvas before it is replaced by another bitmap, or changed
// all over.
void BeginDepthStep();
// Makes the change since BeginDepthStep a step, cut to the pixels it changed,
// and marks the canvas changed; the steps that could have been redone go. A
// change that left every pixel as it was is no step. With `open`, the next
// change joins this step: the sides of a polygon and its levels undo as one.
// A canvas that was not there at the start of the change (the picture taken
// before the edit window's first paint) leaves nothing to undo to.
void EndDepthStep(bool open = false);
// Ends the step left open, so that the next change is a step of its own.
void CloseDepthStep();

BOOL CanUndoDepthStep();
BOOL CanRedoDepthStep();
// Put the canvas back as it was before the last step, or after the step last
// undone, and mark it changed unless that is the state last saved.
void UndoDepthStep();
void RedoDepthStep();

// The canvas as it is now is in a file, or is nothing to lose: clean.
void MarkDepthSaved();
// Forgets every step; the program's start and end, where the menu's own
// table greys "Undo" and "Redo".
void ClearDepthHistory();
// The bytes of pixels the steps hold.
std::size_t DepthHistoryBytes();
