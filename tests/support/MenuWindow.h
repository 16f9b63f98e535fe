// Finds the popup menu that a thread has open: menus are top-level windows
// of the system class "#32768", owned by the thread that tracks them.
#pragma once

#include <windows.h>

#include "WindowFinder.h"

// The visible popup menu of thread, or null.
inline HWND visibleMenuOf(DWORD thread) {
  return findWindow({.cls = "#32768", .thread = thread, .visibleOnly = true});
}
