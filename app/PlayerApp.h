// PlayerApp: the resident process. One global object owns the hidden
// window and the settings that commands change; everything runs on the one
// thread of the main loop, and the plain window procedure forwards to it.
// Each group of members below names the file that implements it.
#pragma once

#include <windows.h>

#include <string>

#include "app/EventListeners.h"

// The shell's "open" of a file; replaced by tests to reach every result.
using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using ComInitializeFn = HRESULT(WINAPI*)(LPVOID, DWORD);

struct PlayerApp {
  std::string commandWord;
  std::string argumentText;
  std::string targetUniqueName;
  int notifyEnabled = 0;
  // Names that get every event besides the target (CommandDispatcher.cpp).
  EventListeners listeners;
  HWND window = nullptr;
  HINSTANCE instance = nullptr;
  UINT trayMessage = 0;
  int aboutOpen = 0;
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

  ShellExecuteFn shellExecute = ShellExecuteA;
  // COM's start-up; replaced by tests to see the threading model asked.
  ComInitializeFn comInitialize = CoInitializeEx;
  static constexpr DWORD kComModel = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE;

  virtual ~PlayerApp();

  // Start-up and the single-instance test (PlayerApp.cpp).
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
