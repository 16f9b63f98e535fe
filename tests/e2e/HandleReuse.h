// A window handle that the test wants back: the window server hands a freed
// handle's slot out again first, with its reuse count one higher, so the
// very handle returns once that count has gone round (about 65,000 windows).
// Header-only.
#pragma once

#include <windows.h>

#include <vector>

// Makes windows of cls (registered by the caller) until one has the handle
// wanted, and returns it (null when it did not come back within maxWindows).
// Windows made on the way are destroyed, newest first, so that the slots
// they took are handed out again in the same order.
inline HWND makeWindowWithHandle(HWND wanted, const char* cls, int maxWindows = 400000) {
  std::vector<HWND> held;
  auto release = [&] {
    for (auto at = held.rbegin(); at != held.rend(); ++at) DestroyWindow(*at);
    held.clear();
  };
  for (int made = 0; made < maxWindows; ++made) {
    HWND window = CreateWindowExA(0, cls, "reused", WS_OVERLAPPEDWINDOW, 0, 0, 1, 1, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) break;
    if (window == wanted) {
      release();
      return window;
    }
    held.push_back(window);
    // The wanted slot came back with another reuse count, or no slot that
    // was free when we began is left to try: start again from the top.
    if (LOWORD(reinterpret_cast<UINT_PTR>(window)) == LOWORD(reinterpret_cast<UINT_PTR>(wanted)) ||
        held.size() >= 64)
      release();
  }
  release();
  return nullptr;
}
