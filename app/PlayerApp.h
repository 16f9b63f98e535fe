// PlayerApp: the resident process, and the program's one record of its
// state outside the media controller (MediaControllerState.h) and the
// seams (AppSeams.h). One global object owns the hidden window and the
// settings that commands change; everything runs on the one thread of the
// main loop, and the plain window procedure forwards to it. Each group of
// members below names the file that implements it; this file's .cpp holds
// only the object.
#pragma once

#include <windows.h>

#include <string>

#include "app/EventListeners.h"

struct PlayerApp {
  // The last command received and its argument, as text; the word lowered
  // (CommandDispatcher.cpp).
  std::string commandWord;
  std::string argumentText;
  // The unique name set by "setuniquename": the target of media events.
  std::string targetUniqueName;
  // 1 after "seteventnotify" "true": the target gets media events.
  int notifyEnabled = 0;
  // Names that get every event besides the target (CommandDispatcher.cpp).
  EventListeners listeners;
  // The hidden window and the module it was made from (Startup.cpp).
  HWND window = nullptr;
  HINSTANCE instance = nullptr;
  // The tray's callback message, registered with the icon; 0 until then.
  UINT trayMessage = 0;
  // The shell's "TaskbarCreated" broadcast after it (re)starts, registered
  // with the icon; 0 until then.
  UINT taskbarCreatedMessage = 0;
  // The tray's icon at the small-icon size of its DPI, and that size:
  // loaded by AddTrayIcon, again by RescaleTrayIcon.
  HICON trayIcon = nullptr;
  int trayIconSize = 0;
  // Offers of the icon left to a shell that refused it; 0 while no retry
  // timer runs.
  int trayRetriesLeft = 0;
  // 1 while the About box is open: a second "About" then does nothing.
  int aboutOpen = 0;
  // The themed controls were registered, at the About box's first opening.
  bool themedControlsLoaded = false;
  // Modal loops (the menu, the About box) running now, nested ones
  // included, and when the main loop or their timer last polled a stalled
  // graph (ModalLoop.cpp).
  int modalLoops = 0;
  DWORD lastStalledPoll = 0;

  // The threading model that start-up asks of COM.
  static constexpr DWORD kComModel = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE;

  // Start-up and the single-instance test (Startup.cpp).
  int Run(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
  int InitApplication(HINSTANCE instance);
  int InitInstance(HINSTANCE instance);
  // The wait on window input and media events (MainLoop.cpp).
  int MainLoop();
  // The routing of every message to its handler (WindowProc.cpp).
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The notification-area icon (TrayIcon.cpp): added, offered again from
  // a timer while the shell refuses it, reloaded after a change of scale
  // (the DPI from WM_DPICHANGED; 0: the window's own), removed.
  void AddTrayIcon();
  void RetryTrayIcon();
  void StopTrayRetry();
  void RescaleTrayIcon(UINT dpi);
  void RemoveTrayIcon();
  // The icon's popup menu and its commands (TrayMenu.cpp).
  void ShowTrayMenu();
  int OnCommand(WPARAM wParam, HWND window);

  // The "execute" command's shell call (CommandDispatcher.cpp).
  void ExecuteFile(const std::string& file);
};

// The one PlayerApp (PlayerApp.cpp).
extern PlayerApp thePlayerApp;

// The window class's procedure: forwards to thePlayerApp (WindowProc.cpp).
LRESULT CALLBACK PlayerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
