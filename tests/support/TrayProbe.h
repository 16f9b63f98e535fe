// Looks at the notification area from a test: whether the taskbar exists
// yet, and whether a window's icon is in it.
#pragma once

#include <windows.h>

#include "PumpUntil.h"

// Wine starts the desktop process on first use of the desktop and ends it
// once nothing uses it; its taskbar comes up a little after it. A player
// started before the taskbar runs without an icon, so the tests wait.
inline bool taskbarReady() {
  GetDesktopWindow();
  return pumpUntil([] { return FindWindowA("Shell_TrayWnd", nullptr) != nullptr; }, 20000);
}

// Whether the notification area holds the icon (window, 0): a modify that
// changes nothing succeeds only for an icon that exists.
inline bool iconShown(HWND window) {
  NOTIFYICONDATAA probe{};
  probe.cbSize = NOTIFYICONDATAA_V1_SIZE;
  probe.hWnd = window;
  return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}
