// A program of this build run as a child process of a test or benchmark:
// every test program starts its children here. Its stdout and stderr are
// captured apart on pipes of their own. Every wait here pumps
// this thread's messages (the child may talk to our windows) and empties
// both pipes on every pass, so a child that prints a lot never blocks on a
// full pipe. A child still running when its ChildProcess goes is ended.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// What an exit code variable holds before a program's end is taken: no
// program of this build ends with it, so a check for 0 fails when the end
// was never seen.
inline constexpr DWORD kNotYetEnded = 1234;

struct ProgramResult {
  DWORD exitCode = 0;
  std::string out;
  std::string err;
};

struct ChildOptions {
  bool capture = true;               // false: the child keeps the test's own stdout and stderr
  bool errIntoOut = false;           // stderr on the stdout pipe, interleaved as written
  bool newConsole = false;           // a console of its own, and no stdin
  bool dropCarriageReturns = false;  // captured text without its '\r' bytes
  bool debugged = false;             // this thread its debugger (DEBUG_ONLY_THIS_PROCESS)
  const char* desktop = nullptr;     // another desktop of the session to start on
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts exe (a path relative to the test exe's folder) with args; a
  // child that this object started before is ended first.
  bool start(const std::string& exe, const std::string& args, const ChildOptions& options = {});
  // The same with a UTF-16 command line, for arguments that the ANSI code
  // page cannot carry.
  bool start(const std::string& exe, const std::wstring& args, const ChildOptions& options = {});
  bool running() const;
  // Appends what the pipes hold now to result(), without blocking.
  void drain();
  // Waits until done() holds or the child has ended, draining as it goes;
  // gives done() as it stands at the end.
  bool waitFor(const std::function<bool()>& done, DWORD timeoutMs);
  // Waits for the child's end and takes its exit code; false when it did
  // not end in time (it then still runs).
  bool finish(DWORD timeoutMs);
  // Ends the child by force (exit code 99) and waits for that end.
  void kill();
  // Stops reading stdout, as a reader that has had enough does: what the
  // child writes there from now on fails.
  void closeOutput();

  const ProgramResult& result() const { return result_; }
  HANDLE process() const { return info_.hProcess; }
  HANDLE mainThread() const { return info_.hThread; }
  DWORD id() const { return info_.dwProcessId; }

 private:
  void release();

  PROCESS_INFORMATION info_{};
  HANDLE out_ = nullptr;
  HANDLE err_ = nullptr;
  bool dropCarriageReturns_ = false;
  ProgramResult result_;
};

// The folder of the running exe, where the build puts every Windows program.
std::string exeFolder();

// Runs exe (relative to the test exe's folder) with args to its end,
// capturing its output; false when it could not start or did not end in
// time (it is then ended by force).
bool runProgram(const std::string& exe, const std::string& args, ProgramResult& result,
                DWORD timeoutMs = 60000);
