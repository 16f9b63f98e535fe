// The notification-area icon's records, its image at a DPI's size and the
// calls behind both. The shell is given the 88-byte first form of
// NOTIFYICONDATAA (a 64-byte tip), so every field past the tip stays
// unread; each builder starts from a zeroed record.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstddef>

namespace TrayIcon {

inline constexpr DWORD kRecordSize = NOTIFYICONDATAA_V1_SIZE;
static_assert(kRecordSize == 88, "the shell is handed the 88-byte record");

inline constexpr char kCallbackMessageName[] = "KQuilm Player UI Event";
// Broadcast by the shell to every top-level window when its taskbar is
// created, after a restart too: the moment to add the icon again.
inline constexpr char kTaskbarCreatedName[] = "TaskbarCreated";
inline constexpr UINT kIconId = 0;
inline constexpr UINT kAddFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// The first form itself. NOTIFYICONDATAA grows with the Windows version
// the headers aim at (the player's code aims at XP, its tests at newer), so
// the record has a layout of its own that every build agrees on.
struct Record {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[64];
};
static_assert(sizeof(Record) == kRecordSize, "the record is the shell's first form");
static_assert(offsetof(Record, szTip) == offsetof(NOTIFYICONDATAA, szTip),
              "the fields lie where the shell reads them");

// The record for NIM_ADD: callback message, icon and the tip "Quilm Player".
Record AddRecord(HWND window, HICON icon, UINT callbackMessage);
// The record for NIM_DELETE: only the owner and the icon id.
Record DeleteRecord(HWND window);
// The shell and system calls behind the icon, and the retry's pace, are
// the seams table's (AppSeams.h): tests stand in for a shell that refuses
// icons and for a display of another scale.

// The retry's timer on the player's window; the peer inbox has its own.
inline constexpr UINT_PTR kRetryTimer = 0x5452;

// The small-icon width at dpi (16 px at 96, 24 at 144, 28 at 168); 0 or a
// Windows without per-DPI metrics gives the system's own.
int SmallIconSize(UINT dpi);
// The DPI of the window's monitor, 0 where Windows cannot tell.
UINT WindowDpi(HWND window);
// Icon 102 at size x size pixels, drawn from the image made for that size
// (the icon holds one for every tray size from 100 % to 200 %); the
// caller destroys it.
HICON LoadSmallIcon(HINSTANCE instance, int size);
// The shell's notify call with the first form: it reads cbSize bytes only.
BOOL Notify(DWORD action, Record& record);

}  // namespace TrayIcon
