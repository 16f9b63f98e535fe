// A quilmctl.exe running in the background in a console of its own, as a
// person runs `quilmctl listen` in a console window: its stdout and stderr
// are collected while the test waits (every wait pumps, so the test's own
// peer windows stay served), and Ctrl-C or the console's close reach it
// through ctl_signal.exe, which attaches to that console.
#pragma once

#include <windows.h>

#include <string>

#include "ChildProcess.h"
#include "PlayerProcess.h"

class CtlProcess {
 public:
  CtlProcess() = default;
  ~CtlProcess();
  CtlProcess(const CtlProcess&) = delete;
  CtlProcess& operator=(const CtlProcess&) = delete;

  // Starts quilmctl.exe with args (exe: another path beside the test exe).
  bool start(const std::string& args, const std::string& exe = "quilmctl.exe");
  // The same with a UTF-16 command line, for arguments that the ANSI code
  // page cannot carry.
  bool start(const std::wstring& args);
  // Waits until stderr holds text; false when it did not in time or the
  // program ended first.
  bool waitForErr(const std::string& text, DWORD timeoutMs = 20000);
  // Waits until stdout holds this many lines.
  bool waitForLines(size_t lines, DWORD timeoutMs = 20000);
  // Stops reading its stdout, as a pipe's reader that has had enough does.
  void closeOutput();
  // "ctrl-c" or "close", through ctl_signal.exe; false when it failed.
  bool signal(const char* what);
  // Waits for the end and takes the exit code; false when it did not end.
  bool finish(DWORD timeoutMs = 20000);
  // What it printed so far, carriage returns removed.
  const ProgramResult& result() const { return child_.result(); }
  DWORD id() const { return child_.id(); }
  // Its peer window (a window of the peer class that it owns), or null.
  HWND window() const;

 private:
  ChildProcess child_;
};
