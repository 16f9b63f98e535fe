// A plain window for the Windows tests, of a class that the first call for
// that class name registers with proc (a later call keeps the procedure of
// the first): top-level unless a parent is given (HWND_MESSAGE makes it
// message-only). Header-only, as PumpUntil.h.
#pragma once

#include <windows.h>

// Registers the class once per process; later calls keep the first procedure.
inline void registerTestClass(const char* cls, WNDPROC proc) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = cls;
  RegisterClassExA(&windowClass);
}

inline HWND makeWindow(const char* cls, WNDPROC proc, HWND parent = nullptr,
                       const char* title = "x") {
  registerTestClass(cls, proc);
  return CreateWindowExA(0, cls, title, parent ? 0 : WS_OVERLAPPEDWINDOW, 0, 0, 1, 1, parent,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}
