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

// Registers the standard controls of Common Controls 6 (which the manifest
// asks for), so that the box's button is drawn in the system's theme; XP
// draws it classic without this. Called once, at the first opening, not at
// start-up: the library costs the resident player some 2.7 MB and a tenth
// of its start-up time, for a box that most sessions never open.
void LoadThemedControls();

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
