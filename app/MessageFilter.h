// MessageFilter: the one message that a player running elevated lets in
// from processes of lower integrity. Windows drops such messages unless
// the receiver allows them (Vista and later); XP has no filter at all.
// Only the shell's "TaskbarCreated" is let through: the peer messages
// (WM_COPYDATA, the name query) stay closed to lower integrity.
#pragma once

#include <windows.h>

namespace MessageFilter {

// ChangeWindowMessageFilterEx (Windows 7 and later: for one window) and
// ChangeWindowMessageFilter (Vista: for the process), looked up at run
// time so that XP loads the exe; null where this Windows lacks them.
// Tests put recorders here.
struct Seams {
  BOOL(WINAPI* changeForWindow)(HWND window, UINT message, DWORD action, void* status);
  BOOL(WINAPI* changeForProcess)(UINT message, DWORD action);
};
extern Seams seams;
Seams DefaultSeams();

// The actions: MSGFLT_ALLOW for a window, MSGFLT_ADD for the process.
inline constexpr DWORD kAllowForWindow = 1;
inline constexpr DWORD kAddForProcess = 1;

// Lets message reach window from lower integrity, through the window's
// filter where Windows has one per window, else the process's; true when
// a filter took it (false on XP, which needs none).
bool LetThrough(HWND window, UINT message);

}  // namespace MessageFilter
