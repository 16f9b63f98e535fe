// Starts a Windows program of this build (by default the player) as a
// separate process, finds its window, and ends it: politely by the tray
// menu's "Exit" command, or by force when a test leaves it running.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ChildProcess.h"

class PlayerProcess {
 public:
  PlayerProcess() = default;
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  // Starts exe (a file name beside the test exe) with the command line args.
  bool start(const std::string& exe = "QuilmPlayer.exe", const std::string& args = "");
  // Waits until no player runs (the previous test's may still be ending),
  // then starts one and waits for its window; null when any step failed.
  HWND startAlone(DWORD timeoutMs = 30000);
  // Waits for the player's window (the peer class and the player's title,
  // owned by this process).
  HWND waitForWindow(DWORD timeoutMs = 20000);
  // Posts "Exit" (WM_COMMAND of the Exit id) and waits for the exit code.
  bool exit(DWORD& exitCode, DWORD timeoutMs = 20000);
  // Waits for the process to end by itself.
  bool waitExit(DWORD& exitCode, DWORD timeoutMs = 20000);
  bool running() const;
  void kill();

  HANDLE process() const { return child_.process(); }
  DWORD id() const { return child_.id(); }
  HWND window() const { return window_; }

 private:
  ChildProcess child_;
  HWND window_ = nullptr;
};

// Runs exe to its end as its debugger, collecting every OutputDebugString
// text; false when it could not start or did not end in time.
bool runCollectingDebugText(const std::string& exe, DWORD& exitCode,
                            std::vector<std::string>& texts, DWORD timeoutMs = 20000);

// The player's window, or null.
HWND findPlayerWindow();
