// SingleInstance: one player per desktop. A named mutex, whose name carries
// the desktop's name (windows of one desktop are invisible from another,
// so the window check is per desktop as well), is made and tested in one
// step and held until the process ends. A start that finds it held by a
// player that is still ending waits for it, for a bounded time, and then
// runs in its stead when that player still shows no window.
#pragma once

#include <windows.h>

#include <string>

namespace SingleInstance {

// How long a start waits for a player that holds the mutex but shows no
// window (it is ending: its graph's shutdown can take up to 3 s, and can
// hang in a sound driver for good).
inline constexpr DWORD kWaitForEndingMs = 5000;

// The mutex's name on the desktop of that name, and on this thread's.
std::string MutexNameFor(const std::string& desktop);
std::string MutexName();
// True when this process is now the one player of its desktop. False at
// once while another player shows its window. When the holder neither
// ends nor shows a window within waitMs, one start stands in for it: the
// first to take the stand-in mutex (the other mutex's name + ".standin")
// runs, any other waits for its window as for the first holder's.
bool Acquire(DWORD waitMs = kWaitForEndingMs);

}  // namespace SingleInstance
