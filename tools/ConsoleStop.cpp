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

HANDLE stopEvent = nullptr;

BOOL WINAPI onConsoleSignal(DWORD signal) {
  SetEvent(stopEvent);
  if (signal != CTRL_C_EVENT && signal != CTRL_BREAK_EVENT) Sleep(kCloseGraceMs);
  return TRUE;
}

}  // namespace

namespace ConsoleStop {

void install() {
  if (stopEvent) return;
  stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(onConsoleSignal, TRUE);
}

HANDLE event() { return stopEvent; }

bool requested() { return stopEvent && WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0; }

}  // namespace ConsoleStop
