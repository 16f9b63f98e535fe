// Tray icon and its popup menu, first cut: no icon is added yet; "Exit"
// (id 106) already ends the program so that tests can stop it cleanly.
#include "app/PlayerApp.h"

namespace {
constexpr WORD kExitId = 106;
}

void PlayerApp::AddTrayIcon() {}
void PlayerApp::ShowTrayMenu() {}
void PlayerApp::RemoveTrayIcon() {}

int PlayerApp::OnCommand(WPARAM wParam, HWND window) {
  if (LOWORD(wParam) == kExitId) {
    DestroyWindow(window);
    return 1;
  }
  return 0;
}
