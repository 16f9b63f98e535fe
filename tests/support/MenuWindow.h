// Finds the popup menu that a thread has open: menus are top-level windows
// of the system class "#32768", owned by the thread that tracks them.
#pragma once

#include <windows.h>

namespace menu_window_detail {

struct Search {
  DWORD thread;
  HWND found;
};

inline BOOL CALLBACK findVisibleMenu(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (lstrcmpA(cls, "#32768") == 0 && IsWindowVisible(window) &&
      GetWindowThreadProcessId(window, nullptr) == search->thread) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace menu_window_detail

// The visible popup menu of thread, or null.
inline HWND visibleMenuOf(DWORD thread) {
  menu_window_detail::Search search{thread, nullptr};
  EnumWindows(menu_window_detail::findVisibleMenu, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
