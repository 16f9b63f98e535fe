// The whole life of a baseline program: one hidden window, made exactly as
// the player makes its own (no shown window, no extra styles), and a plain
// GetMessage loop until WM_QUIT. Header-only, so that each baseline exe
// holds nothing but itself and this.
#pragma once

#include <windows.h>

namespace Bench {

// 1 when the class or the window cannot be made; otherwise 0 after WM_QUIT.
inline int runHiddenWindow(HINSTANCE instance, const char* cls, const char* title, WNDPROC proc) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = cls;
  if (!RegisterClassExA(&windowClass)) return 1;
  if (!CreateWindowExA(0, cls, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                       nullptr, nullptr, instance, nullptr))
    return 1;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

}  // namespace Bench
