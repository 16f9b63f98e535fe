// MessageFilter: the one message that a player running elevated lets in
// from processes of lower integrity. Windows drops such messages unless
// the receiver allows them (Vista and later); XP has no filter at all.
// Only the shell's "TaskbarCreated" is let through: the peer messages
// (WM_COPYDATA, the name query) stay closed to lower integrity.
#pragma once

#include <windows.h>

namespace MessageFilter {

// The actions: MSGFLT_ALLOW for a window, MSGFLT_ADD for the process.
inline constexpr DWORD kAllowForWindow = 1;
inline constexpr DWORD kAddForProcess = 1;

// Lets message reach window from lower integrity, through the window's
// filter where Windows has one per window, else the process's; true when
// a filter took it (false on XP, which needs none). The filter calls are
// the seams table's (AppSeams.h), looked up at run time.
bool LetThrough(HWND window, UINT message);

}  // namespace MessageFilter
