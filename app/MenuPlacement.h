// Where the tray menu opens: a plain function of the taskbar's and the
// desktop's screen rectangles, so that every edge the taskbar can sit on is
// checked without a shell. The result is the corner handed to
// TrackPopupMenu with flags 0 (the menu's top-left corner).
#pragma once

#include <windows.h>

// taskbar is null when there is no taskbar window: the menu then opens at
// the desktop's bottom-right corner, as if an empty taskbar lay along the
// bottom edge.
POINT TrayMenuCorner(const RECT* taskbar, const RECT& desktop);
