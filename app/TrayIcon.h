// The notification-area icon's records. The shell is given the 88-byte
// first form of NOTIFYICONDATAA (a 64-byte tip), so every field past the
// tip stays unread; each builder starts from a zeroed record.
#pragma once

#include <windows.h>
#include <shellapi.h>

namespace TrayIcon {

inline constexpr DWORD kRecordSize = NOTIFYICONDATAA_V1_SIZE;
static_assert(kRecordSize == 88, "the shell is handed the 88-byte record");

inline constexpr char kCallbackMessageName[] = "KQuilm Player UI Event";
// Broadcast by the shell to every top-level window when its taskbar is
// created, after a restart too: the moment to add the icon again.
inline constexpr char kTaskbarCreatedName[] = "TaskbarCreated";
inline constexpr UINT kIconId = 0;
inline constexpr UINT kAddFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// The record for NIM_ADD: callback message, icon and the tip "Quilm Player".
NOTIFYICONDATAA AddRecord(HWND window, HICON icon, UINT callbackMessage);
// The record for NIM_DELETE: only the owner and the icon id.
NOTIFYICONDATAA DeleteRecord(HWND window);

}  // namespace TrayIcon
