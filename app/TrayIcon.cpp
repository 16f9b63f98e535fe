// The tray icon's records (TrayIcon::AddRecord, DeleteRecord), its image
// and PlayerApp::AddTrayIcon and RemoveTrayIcon. Neither outcome is
// checked: without a taskbar the program simply runs on without an icon.
#include "app/TrayIcon.h"

#include <cstring>

#include "app/PlayerApp.h"
#include "peer/PeerProtocol.h"
#include "resources/ResourceIds.h"

namespace TrayIcon {

Record AddRecord(HWND window, HICON icon, UINT callbackMessage) {
  Record record{};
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

Record DeleteRecord(HWND window) {
  Record record{};
  record.cbSize = kRecordSize;
  record.hWnd = window;
  record.uID = kIconId;
  return record;
}

BOOL Notify(DWORD action, Record& record) {
  return Shell_NotifyIconA(action, reinterpret_cast<NOTIFYICONDATAA*>(&record));
}

}  // namespace TrayIcon

HICON TrayIcon::LoadSmallIcon(HINSTANCE instance) {
  return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_PLAYER), IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                       LR_DEFAULTCOLOR));
}

void PlayerApp::AddTrayIcon() {
  // Added again after a taskbar restart: the icon loaded last time goes.
  if (trayIcon) DestroyIcon(trayIcon);
  trayIcon = TrayIcon::LoadSmallIcon(instance);
  trayMessage = RegisterWindowMessageA(TrayIcon::kCallbackMessageName);
  taskbarCreatedMessage = RegisterWindowMessageA(TrayIcon::kTaskbarCreatedName);
  TrayIcon::Record record = TrayIcon::AddRecord(window, trayIcon, trayMessage);
  TrayIcon::Notify(NIM_ADD, record);
}

void PlayerApp::RemoveTrayIcon() {
  TrayIcon::Record record = TrayIcon::DeleteRecord(window);
  TrayIcon::Notify(NIM_DELETE, record);
  if (trayIcon) DestroyIcon(trayIcon);
  trayIcon = nullptr;
}
