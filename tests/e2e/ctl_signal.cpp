// ctl_signal: does to a console program what a person does to its console
// window. `ctl_signal ctrl-c PID` presses Ctrl-C in the console of process
// PID; `ctl_signal close PID` closes that console. Exit 0 when done, 1 when
// the console could not be reached, 2 for bad usage.
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const DWORD pid = std::strtoul(argv[2], nullptr, 10);
  FreeConsole();
  if (!AttachConsole(pid)) return 1;
  if (std::strcmp(argv[1], "ctrl-c") == 0) {
    // The signal goes to every process of the console, this one included.
    SetConsoleCtrlHandler(nullptr, TRUE);
    const BOOL sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    FreeConsole();
    return sent ? 0 : 1;
  }
  if (std::strcmp(argv[1], "close") == 0) {
    HWND console = GetConsoleWindow();
    FreeConsole();
    return console && PostMessageA(console, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  return 2;
}
