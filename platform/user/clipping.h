#pragma once
// Where a window's drawing may land. A window whose surface is lent shares its top-level's
// pixels with the windows around it: it keeps off the siblings above it (and above each of
// its ancestors) and off its own lent children, and what it leaves under a sibling is that
// sibling's.
#include "platform/user/window.h"

namespace platform::user {

// The part of the client area that no shown sibling of the window or of its ancestors
// covers, client coordinates; for a window that lies inside its parent, as a lent one does.
QRegion UncoveredArea(const Window& w);
// The part of the client area that a context of the window draws on, client coordinates.
QRegion DrawableArea(const Window& w);
// The window shows its edge alone, one pixel wide: what lies under the rest shows through.
void ShowEdgeOnly(Window& w);
// A shown child leaves `area` (its parent's client coordinates) of its parent: the parent
// and the siblings below the child paint their parts of it again, erased, since what a lent
// one holds there is the child's.
void Uncover(Window& parent, const Window& child, const QRegion& area);

} // namespace platform::user
