#pragma once
#include "platform/user/window.h"

namespace platform::user {

// Adds client-area rectangles to the update region (clipped to the client).
void AddToUpdate(Window& w, const QRegion& region, bool erase);
// A shown child about to be hidden or destroyed leaves its place in the
// parent, and in the siblings below it, to be painted again, erased.
void UncoverInParent(const Window& child);
// Deletes the contexts GetDC made for the window and not released.
void ReleaseWindowDCs(Window& w);
// Puts what GetDC contexts drew, in every window, on the screen: now, or
// when the driver next runs its events.
void ShowAllDrawn(bool now);

} // namespace platform::user
