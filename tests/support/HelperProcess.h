// The tests' handle on one e2e_peer.exe process: started in the background
// with its output captured, found by its window, released through a named
// event, and read back as "key value" lines once it has ended. While a test
// waits here its own windows keep being served (every wait pumps).
#pragma once

#include <windows.h>

#include <string>

#include "ChildProcess.h"
#include "PlayerProcess.h"

// A manual-reset event with a name unique to this test process, which the
// helpers open by name.
class NamedEvent {
 public:
  explicit NamedEvent(const std::string& purpose);
  ~NamedEvent();
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;
  const std::string& name() const { return name_; }
  void set() { SetEvent(handle_); }

 private:
  std::string name_;
  HANDLE handle_;
};

class HelperProcess {
 public:
  HelperProcess() = default;
  ~HelperProcess();
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;

  // Starts e2e_peer.exe with args and waits until its peer window exists.
  bool start(const std::string& args, DWORD timeoutMs = 20000);
  HWND window() const { return window_; }
  // Waits for the end, collecting the output; false when it did not end.
  bool finish(DWORD timeoutMs = 60000);
  const ProgramResult& result() const { return child_.result(); }
  // The rest of the first output line that begins with key and a space.
  std::string value(const std::string& key) const;

 private:
  ChildProcess child_;
  HWND window_ = nullptr;
};
