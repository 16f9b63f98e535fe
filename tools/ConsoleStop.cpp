// ConsoleStop: the console signal handler and the stop event it sets. The
// console calls the handler on a thread of its own. For Ctrl-C and Ctrl-Break
// returning TRUE is enough. For the console's close (and logoff, shutdown)
// the platform ends the process as soon as the handler returns, so the
// handler holds on while the main thread cleans up and exits the process
// itself with its own exit code.
#include "ConsoleStop.h"

namespace {

// Windows ends a process about 5 s after a close signal in any case.
constexpr DWORD kCloseGraceMs = 4000;

// The stop asked of this process; the handler sets it from its own thread.
struct StopState {
  HANDLE event = nullptr;  // manual-reset; null before install
};
StopState stop;

BOOL WINAPI onConsoleSignal(DWORD signal) {
  SetEvent(stop.event);
  if (signal != CTRL_C_EVENT && signal != CTRL_BREAK_EVENT) Sleep(kCloseGraceMs);
  return TRUE;
}

}  // namespace

namespace ConsoleStop {

void install() {
  if (stop.event) return;
  stop.event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(onConsoleSignal, TRUE);
}

HANDLE event() { return stop.event; }

bool requested() { return stop.event && WaitForSingleObject(stop.event, 0) == WAIT_OBJECT_0; }

}  // namespace ConsoleStop
