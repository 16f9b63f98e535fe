// Entry point of QuilmPlayer.exe: everything happens in PlayerApp::Run.
#include <windows.h>

#include "app/PlayerApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  return thePlayerApp.Run(instance, previous, commandLine, show);
}
