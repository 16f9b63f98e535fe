// The About box: the dialog "ABOUTBOX" of the resources, centred on the
// desktop and kept topmost; OK, Enter, Escape and the close box end it.
#pragma once

#include <windows.h>

inline constexpr char kAboutBoxName[] = "ABOUTBOX";

// Where a box of this size goes to be centred on the desktop rectangle; the
// halves are signed and truncated toward zero.
POINT AboutBoxOrigin(int width, int height, const RECT& desktop);

// Icon 102 at the large-icon size of the system's DPI (32 px at 100 %, 48
// at 150 %, 64 at 200 %); the caller destroys it.
HICON LoadLargeIcon(HINSTANCE instance);

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
