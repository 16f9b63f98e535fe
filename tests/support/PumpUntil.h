// The one wait of the Windows tests and their helper programs: serve this
// thread's messages (our windows answer peers only while we pump) until a
// condition holds or a deadline passes. Header-only, so the helper and
// benchmark programs use it without the test library.
#pragma once

#include <windows.h>

#include <functional>

// Wakes for input, for wake when given, and at least every pollMs to look
// at done() again; true when done() held before timeoutMs passed.
inline bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs = 50,
                      HANDLE wake = nullptr) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    const DWORD left = static_cast<DWORD>(deadline - now);
    MsgWaitForMultipleObjects(wake ? 1 : 0, wake ? &wake : nullptr, FALSE,
                              left < pollMs ? left : pollMs, QS_ALLINPUT);
  }
}
