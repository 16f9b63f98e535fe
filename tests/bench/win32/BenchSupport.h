// What the Windows benchmarks share: a millisecond clock, starting and
// ending the programs they measure, waiting while serving this thread's
// windows, the process counters they read, and the one row format that
// scripts/bench gathers into one table.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ChildProcess.h"
#include "peer/PeerProtocol.h"

namespace Bench {

// The wire facts come from the player's own protocol header.
inline constexpr const char* kPeerClass = PeerProtocol::kWindowClass;
inline constexpr const char* kPlayerTitle = PeerProtocol::kPlayerTitle;
// The bare program's window is of a class of its own, so that the player's
// delivery walk never visits it.
inline constexpr char kBareClass[] = "Quilm_Bench_Bare";
inline constexpr char kBareTitle[] = "Bench Bare";
// The floor program's window is of the shared class, as the player's is.
inline constexpr char kFloorTitle[] = "Bench Floor";
// The peers' name query: wParam the asking window, lParam which name.
inline constexpr UINT kNameQuery = PeerProtocol::MSG_NAME_QUERY;
inline constexpr LPARAM kUniqueName = PeerProtocol::QUERY_UNIQUE_NAME;

// Milliseconds from a fixed point, from the performance counter.
double nowMs();

// A program from the folder of this exe, started by the tests' launcher
// (its output the benchmark's own) and ended by its own handle.
class Program {
 public:
  bool start(const std::string& exe, const std::string& args = "") {
    return child_.start(exe, args, {.capture = false});
  }
  // Posts the tray menu's "Exit" (the player) or WM_CLOSE (the bare
  // program) and waits; ends it by force when it does not go.
  void stop(HWND window, bool player);
  HANDLE process() const { return child_.process(); }
  DWORD id() const { return child_.id(); }
  HANDLE mainThread() const { return child_.mainThread(); }

 private:
  ChildProcess child_;
};

// Serves this thread's messages until done() holds or timeoutMs passes;
// done() is asked on every message and at least every pollMs.
bool serveUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs = 10);
HWND waitForWindow(const char* windowClass, const char* title, DWORD timeoutMs = 30000);

// Serves messages for ms without waking for anything else: the
// benchmark's own polls would share the one CPU.
void sit(DWORD ms);
// User + kernel CPU time of a process's live threads, in milliseconds. Summed
// from GetThreadTimes because Wine's GetProcessTimes of another process
// reports no CPU time at all; Wine counts in 10 ms steps.
double cpuMs(DWORD processId);
// The same for one thread.
double threadCpuMs(HANDLE thread);

// One row of the table: what was measured, the player's figure, the
// baseline's figure measured in the same run, player / baseline (none when
// not positive), and the goal that the figure is held to, if any.
void row(const std::string& what, const std::string& player, const std::string& baseline,
         double ratio, const std::string& goal = "");
std::string format(const char* pattern, double value);

}  // namespace Bench
