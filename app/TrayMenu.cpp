// The tray icon's popup menu and the commands it sends:
// PlayerApp::ShowTrayMenu and PlayerApp::OnCommand. The menu is loaded
// afresh for every opening and destroyed after it; a chosen item comes back
// later as WM_COMMAND, whose low word alone is the command id.
#include "app/AboutBox.h"
#include "app/ModalLoop.h"
#include "app/MediaController.h"
#include "app/MenuPlacement.h"
#include "app/PlayerApp.h"
#include "resources/ResourceIds.h"

namespace {

constexpr char kMenuName[] = "MENUPOPUP";
constexpr char kTaskbarClass[] = "Shell_TrayWnd";

// The menu items that drive the media, exactly as the peers' commands do.
struct MediaCommand {
  WORD id;
  void (*run)();
};

constexpr MediaCommand kMediaCommands[] = {
    {IDM_PLAY, MediaController::play},
    {IDM_PAUSE, MediaController::pause},
    {IDM_STOP, MediaController::stop},
    {IDM_CLOSE, MediaController::close},
};

// The taskbar's rectangle, or null when there is no taskbar window.
const RECT* FindTaskbar(RECT& rect) {
  HWND taskbar = FindWindowA(kTaskbarClass, nullptr);
  if (taskbar == nullptr || !GetWindowRect(taskbar, &rect)) return nullptr;
  return &rect;
}

}  // namespace

void PlayerApp::ShowTrayMenu() {
  HMENU menu = LoadMenuA(instance, kMenuName);
  HMENU popup = menu != nullptr ? GetSubMenu(menu, 0) : nullptr;
  if (popup == nullptr) {
    if (menu != nullptr) DestroyMenu(menu);
    return;
  }
  RECT taskbar;
  const RECT* bar = FindTaskbar(taskbar);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  POINT corner = TrayMenuCorner(bar, desktop);
  // A menu whose owner is not the foreground window does not close when the
  // user clicks elsewhere. The WM_NULL posted after it lets the switch to
  // this window finish, or the next opening may close at once.
  SetForegroundWindow(window);
  {
    ModalLoop modal(window);
    TrackPopupMenu(popup, 0, corner.x, corner.y, 0, window, &desktop);
  }
  PostMessageA(window, WM_NULL, 0, 0);
  DestroyMenu(menu);
}

int PlayerApp::OnCommand(WPARAM wParam, HWND window) {
  const WORD id = LOWORD(wParam);
  for (const MediaCommand& command : kMediaCommands) {
    if (command.id == id) {
      command.run();
      return 1;
    }
  }
  switch (id) {
    case IDM_ABOUT:
      // The box is modal, but commands still reach this window while it is
      // open; a second "About" then does nothing.
      if (aboutOpen == 0) {
        aboutOpen = 1;
        if (!themedControlsLoaded) LoadThemedControls();
        themedControlsLoaded = true;
        ModalLoop modal(window);
        DialogBoxParamA(instance, kAboutBoxName, window, AboutDialogProc, 0);
        aboutOpen = 0;
      }
      return 1;
    case IDM_EXIT:
      DestroyWindow(window);
      return 1;
    default:
      return 0;
  }
}
