// PlayerApp: the resident process. One global object owns the hidden
// window and the settings that commands change; everything runs on the one
// thread of the main loop, and the plain callbacks below forward to it.
#pragma once

#include <windows.h>

#include <string>

struct Value;

// The shell's "open" of a file; replaced by tests to reach every result.
using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

struct PlayerApp {
  std::string commandWord;
  std::string argumentText;
  std::string targetUniqueName;
  int notifyEnabled = 0;
  HWND window = nullptr;
  HINSTANCE instance = nullptr;
  UINT trayMessage = 0;
  int aboutOpen = 0;

  ShellExecuteFn shellExecute = ShellExecuteA;

  virtual ~PlayerApp();

  int Run(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
  int InitApplication(HINSTANCE instance);
  int InitInstance(HINSTANCE instance);
  int MainLoop();
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void AddTrayIcon();
  void ShowTrayMenu();
  int OnCommand(WPARAM wParam, HWND window);
  void RemoveTrayIcon();

  void ExecuteFile(const std::string& file);
};

extern PlayerApp thePlayerApp;

LRESULT CALLBACK PlayerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int OnPeerCommand(Value& command, Value& argument);
void OnMediaStatus(int code);
