// Finds top-level windows by any of class, title, owning process and
// owning thread, and whether they are visible. EnumWindows rather than
// FindWindow, which names only one of several windows and knows no owner.
// Header-only, as PumpUntil.h.
#pragma once

#include <windows.h>

#include <vector>

struct WindowQuery {
  const char* cls = nullptr;    // null: any class
  const char* title = nullptr;  // null: any title
  DWORD process = 0;            // 0: any process
  DWORD thread = 0;             // 0: any thread
  bool visibleOnly = false;
};

namespace window_finder_detail {

struct Search {
  const WindowQuery& query;
  bool firstOnly;
  std::vector<HWND> found;
};

inline bool matches(HWND window, const WindowQuery& query) {
  if (query.visibleOnly && !IsWindowVisible(window)) return false;
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &process);
  if (query.process != 0 && process != query.process) return false;
  if (query.thread != 0 && thread != query.thread) return false;
  char text[256] = {};
  if (query.cls) {
    GetClassNameA(window, text, sizeof text);
    if (lstrcmpA(text, query.cls) != 0) return false;
  }
  if (query.title) {
    text[0] = '\0';
    GetWindowTextA(window, text, sizeof text);
    if (lstrcmpA(text, query.title) != 0) return false;
  }
  return true;
}

inline BOOL CALLBACK visit(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<Search*>(param);
  if (!matches(window, search.query)) return TRUE;
  search.found.push_back(window);
  return search.firstOnly ? FALSE : TRUE;
}

}  // namespace window_finder_detail

// Every top-level window that matches, in z-order.
inline std::vector<HWND> findWindows(const WindowQuery& query) {
  window_finder_detail::Search search{query, false, {}};
  EnumWindows(window_finder_detail::visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The first top-level window that matches, or null.
inline HWND findWindow(const WindowQuery& query) {
  window_finder_detail::Search search{query, true, {}};
  EnumWindows(window_finder_detail::visit, reinterpret_cast<LPARAM>(&search));
  return search.found.empty() ? nullptr : search.found.front();
}
