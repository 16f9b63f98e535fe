// Entry point of QuilmPlayer.exe: everything happens in PlayerApp::Run.
// Before it, the standard controls of Common Controls 6 are registered, so
// that the About box's button is drawn in the system's theme (the manifest
// asks for version 6; XP draws it classic without this call).
#include <windows.h>
#include <commctrl.h>

#include "app/PlayerApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  return thePlayerApp.Run(instance, previous, commandLine, show);
}
