// A 64-bit millisecond tick count that Windows XP can give: the system's
// GetTickCount64 where kernel32 has it (Vista and later), otherwise the
// 32-bit GetTickCount widened across its wrap every 49.7 days. Only
// differences of two readings mean anything.
#pragma once

#include <windows.h>

#include <atomic>

namespace TickCount {

// Milliseconds on a clock that never runs backwards.
ULONGLONG WINAPI Now();

// The widening on its own: `seen` holds the last widened reading (0 before
// the first), `now` is a fresh GetTickCount. A reading older than one that
// another thread already widened gives a value just below it, never a
// false wrap. Correct while readings come at least every 24.8 days.
ULONGLONG Widen(std::atomic<ULONGLONG>& seen, DWORD now);

}  // namespace TickCount
