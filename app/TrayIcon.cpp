// The tray icon's records (TrayIcon::AddRecord, DeleteRecord) and
// PlayerApp::AddTrayIcon and RemoveTrayIcon. Neither outcome is checked:
// without a taskbar the program simply runs on without an icon.
#include "app/TrayIcon.h"

#include <cstring>

#include "app/PlayerApp.h"
#include "peer/PeerProtocol.h"
#include "resources/ResourceIds.h"

namespace TrayIcon {

NOTIFYICONDATAA AddRecord(HWND window, HICON icon, UINT callbackMessage) {
  NOTIFYICONDATAA record{};
  record.cbSize = kRecordSize;
  record.hWnd = window;
  record.uID = kIconId;
  record.uFlags = kAddFlags;
  record.uCallbackMessage = callbackMessage;
  record.hIcon = icon;
  static_assert(sizeof PeerProtocol::kPlayerTitle <= 64, "the tip fits the 64-byte field");
  std::memcpy(record.szTip, PeerProtocol::kPlayerTitle, sizeof PeerProtocol::kPlayerTitle);
  return record;
}

NOTIFYICONDATAA DeleteRecord(HWND window) {
  NOTIFYICONDATAA record{};
  record.cbSize = kRecordSize;
  record.hWnd = window;
  record.uID = kIconId;
  return record;
}

}  // namespace TrayIcon

void PlayerApp::AddTrayIcon() {
  HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_PLAYER));
  trayMessage = RegisterWindowMessageA(TrayIcon::kCallbackMessageName);
  taskbarCreatedMessage = RegisterWindowMessageA(TrayIcon::kTaskbarCreatedName);
  NOTIFYICONDATAA record = TrayIcon::AddRecord(window, icon, trayMessage);
  Shell_NotifyIconA(NIM_ADD, &record);
}

void PlayerApp::RemoveTrayIcon() {
  NOTIFYICONDATAA record = TrayIcon::DeleteRecord(window);
  Shell_NotifyIconA(NIM_DELETE, &record);
}
