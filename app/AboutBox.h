// The About box: the dialog "ABOUTBOX" of the resources, centred on the
// desktop and kept topmost; OK, Enter, Escape and the close box end it.
#pragma once

#include <windows.h>

inline constexpr char kAboutBoxName[] = "ABOUTBOX";

// Where a box of this size goes to be centred on the desktop rectangle; the
// halves are signed and truncated toward zero.
POINT AboutBoxOrigin(int width, int height, const RECT& desktop);

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
