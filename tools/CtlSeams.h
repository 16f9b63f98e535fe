// CtlSeams: the system functions through which quilmctl sends to peers
// (CtlSend) and writes to a console (CtlConsole), held in one record, so
// that tests can play what Windows does and Wine never does (a send turned
// away from an elevated window, a console stream) and put the system's
// functions back with one call.
#pragma once

#include <windows.h>

struct CtlSeams {
  using SendFn = LRESULT(WINAPI*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT flags, UINT timeoutMs, PDWORD_PTR result);
  using GetConsoleModeFn = BOOL(WINAPI*)(HANDLE console, LPDWORD mode);
  using WriteConsoleWFn = BOOL(WINAPI*)(HANDLE console, const void* text, DWORD length,
                                        LPDWORD written, LPVOID reserved);

  SendFn send = SendMessageTimeoutA;
  GetConsoleModeFn getConsoleMode = GetConsoleMode;
  WriteConsoleWFn writeConsole = WriteConsoleW;
};

// The functions in use; a test replaces fields of it.
CtlSeams& CtlSeamsInUse();
// The system's functions again.
void ResetCtlSeams();
