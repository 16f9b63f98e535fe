// SingleInstance: one player per desktop. A named mutex, whose name carries
// the desktop's name (windows of one desktop are invisible from another,
// so the window check is per desktop as well), is made and tested in one
// step and held until the process ends. A start that finds it held by a
// player that is still ending waits for it, for a bounded time.
#pragma once

#include <windows.h>

#include <string>

namespace SingleInstance {

// How long a start waits for a player that holds the mutex but shows no
// window (it is ending: its graph's shutdown can take up to 3 s).
inline constexpr DWORD kWaitForEndingMs = 5000;

// The mutex's name on this thread's desktop.
std::string MutexName();
// True when this process is now the one player of its desktop: it holds
// the mutex until it ends. False at once while another player shows its
// window, and after waitMs when the holder neither ends nor shows one.
bool Acquire(DWORD waitMs = kWaitForEndingMs);

}  // namespace SingleInstance
