// The tray icon's records, its image at a DPI's size, and PlayerApp's
// AddTrayIcon, RetryTrayIcon, RescaleTrayIcon and RemoveTrayIcon. A shell
// that refuses the icon (a log-on start often comes before the taskbar
// takes icons) is offered it again from a timer for a few minutes; without
// a taskbar at all the program runs on without an icon.
#include "app/TrayIcon.h"

#include <cstring>

#include "app/AppSeams.h"
#include "app/MessageFilter.h"
#include "app/PlayerApp.h"
#include "peer/PeerProtocol.h"
#include "resources/ResourceIds.h"

namespace {

// A timer procedure of its own, so that WM_TIMER needs no routing.
void CALLBACK OnRetryTimer(HWND, UINT, UINT_PTR, DWORD) { thePlayerApp.RetryTrayIcon(); }

}  // namespace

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
  return theAppSeams.trayNotify(action, reinterpret_cast<NOTIFYICONDATAA*>(&record));
}

int SmallIconSize(UINT dpi) {
  const AppSeams& seams = theAppSeams;
  if (dpi != 0 && seams.metricsForDpi != nullptr) return seams.metricsForDpi(SM_CXSMICON, dpi);
  return GetSystemMetrics(SM_CXSMICON);
}

UINT WindowDpi(HWND window) {
  const AppSeams& seams = theAppSeams;
  return window != nullptr && seams.dpiForWindow != nullptr ? seams.dpiForWindow(window) : 0;
}

HICON LoadSmallIcon(HINSTANCE instance, int size) {
  return static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(IDI_PLAYER), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace TrayIcon

void PlayerApp::AddTrayIcon() {
  trayMessage = RegisterWindowMessageA(TrayIcon::kCallbackMessageName);
  taskbarCreatedMessage = RegisterWindowMessageA(TrayIcon::kTaskbarCreatedName);
  // Started elevated, the player would otherwise never hear that the
  // user's shell restarted, and its icon would stay gone.
  MessageFilter::LetThrough(window, taskbarCreatedMessage);
  // Added again after a taskbar restart: the icon loaded last time goes.
  if (trayIcon) DestroyIcon(trayIcon);
  trayIconSize = TrayIcon::SmallIconSize(TrayIcon::WindowDpi(window));
  trayIcon = TrayIcon::LoadSmallIcon(instance, trayIconSize);
  TrayIcon::Record record = TrayIcon::AddRecord(window, trayIcon, trayMessage);
  StopTrayRetry();
  if (TrayIcon::Notify(NIM_ADD, record)) return;
  trayRetriesLeft = theAppSeams.trayRetries;
  if (trayRetriesLeft > 0 &&
      SetTimer(window, TrayIcon::kRetryTimer, theAppSeams.trayRetryEveryMs, OnRetryTimer) == 0)
    trayRetriesLeft = 0;
}

void PlayerApp::RetryTrayIcon() {
  if (trayRetriesLeft <= 0) return StopTrayRetry();
  TrayIcon::Record record = TrayIcon::AddRecord(window, trayIcon, trayMessage);
  // An add that timed out can still have taken effect; then only a modify
  // succeeds, and a second add would fail for ever.
  const bool shown = TrayIcon::Notify(NIM_MODIFY, record) || TrayIcon::Notify(NIM_ADD, record);
  if (shown || --trayRetriesLeft <= 0) StopTrayRetry();
}

void PlayerApp::StopTrayRetry() {
  KillTimer(window, TrayIcon::kRetryTimer);  // no harm when none runs
  trayRetriesLeft = 0;
}

void PlayerApp::RescaleTrayIcon(UINT dpi) {
  const int size = TrayIcon::SmallIconSize(dpi != 0 ? dpi : TrayIcon::WindowDpi(window));
  // Most setting changes leave the scale as it was.
  if (trayIcon != nullptr && size == trayIconSize) return;
  HICON old = trayIcon;
  trayIconSize = size;
  trayIcon = TrayIcon::LoadSmallIcon(instance, size);
  // While the retry runs, its next offer carries the new image.
  if (trayRetriesLeft == 0) {
    TrayIcon::Record record = TrayIcon::AddRecord(window, trayIcon, trayMessage);
    TrayIcon::Notify(NIM_MODIFY, record);
  }
  if (old) DestroyIcon(old);
}

void PlayerApp::RemoveTrayIcon() {
  StopTrayRetry();
  TrayIcon::Record record = TrayIcon::DeleteRecord(window);
  TrayIcon::Notify(NIM_DELETE, record);
  if (trayIcon) DestroyIcon(trayIcon);
  trayIcon = nullptr;
  trayIconSize = 0;
}
