// PlayerApp::WindowProc and its plain forwarder PlayerWindowProc: the hidden
// window's routing table from message to handler. The tray callback and
// "TaskbarCreated" numbers are registered at run time, so they are tested
// before the fixed numbers.
#include "app/MediaController.h"
#include "app/PlayerApp.h"
#include "peer/PeerLink.h"
#include "peer/PeerMessage.h"
#include "peer/PeerProtocol.h"
#include "resources/ResourceIds.h"

namespace {

// WM_DPICHANGED, which the XP headers that the player builds with lack.
constexpr UINT kDpiChangedMessage = 0x02E0;

// Mouse activity over the icon: the menu opens as soon as the right button
// goes down; everything else is ignored.
LRESULT OnTrayCallback(PlayerApp& app, LPARAM mouseMessage) {
  if (mouseMessage == WM_RBUTTONDOWN || mouseMessage == WM_RBUTTONDBLCLK) app.ShowTrayMenu();
  return 1;
}

// A new taskbar (the shell restarted) knows no icons: without ours the user
// could never reach the menu, or Exit, again.
LRESULT OnTaskbarCreated(PlayerApp& app) {
  app.AddTrayIcon();
  return 1;
}

// The display's scale changed (sent from Windows 10 1703 on, where the
// manifest's per-monitor v2 awareness holds): the icon the tray would
// otherwise stretch is loaded again at the small-icon size of the new DPI.
LRESULT OnDpiChanged(PlayerApp& app, WPARAM dpis) {
  app.RescaleTrayIcon(LOWORD(dpis));
  return 0;
}

// Where no WM_DPICHANGED comes, a change of scale is still a change of
// settings; the icon is reloaded only when its size differs.
LRESULT OnSettingChange(PlayerApp& app) {
  app.RescaleTrayIcon(0);
  return 0;
}

// The window goes only on the way out: the media stops and its graph is
// released first, so that no playback outlives the window. Texts still
// waiting are dropped: under a flood they would hold the exit for as long
// as the flood lasts.
LRESULT OnDestroy(PlayerApp& app) {
  PeerLink::CloseInbox();
  MediaController::shutdown();
  app.RemoveTrayIcon();
  PostQuitMessage(0);
  return 1;
}

// A wake-up while the menu's Exit waits behind the wake-ups of a flood:
// the texts before it would hold the way out for as long as the flood, so
// they are dropped now, as the way out drops them, and the Exit comes at
// once. Only posted messages are looked at, so nothing is handled in here.
void DropTextsIfExitWaits(HWND window) {
  MSG queued;
  if (PeekMessageA(&queued, window, WM_COMMAND, WM_COMMAND, PM_NOREMOVE | PM_QS_POSTMESSAGE) &&
      LOWORD(queued.wParam) == IDM_EXIT)
    PeerLink::CloseInbox();
}

}  // namespace

LRESULT CALLBACK PlayerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return thePlayerApp.WindowProc(window, message, wParam, lParam);
}

LRESULT PlayerApp::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const PeerLink::HandlingMessage handling;
  if (trayMessage != 0 && message == trayMessage) return OnTrayCallback(*this, lParam);
  if (taskbarCreatedMessage != 0 && message == taskbarCreatedMessage) {
    return OnTaskbarCreated(*this);
  }
  switch (message) {
    case WM_DESTROY:
      return OnDestroy(*this);
    case kDpiChangedMessage:
      return OnDpiChanged(*this, wParam);
    case WM_SETTINGCHANGE:
      return OnSettingChange(*this);
    case WM_COPYDATA:
      return PeerLink::ReceiveCopyData(wParam, lParam);
    case WM_COMMAND:
      if (OnCommand(wParam, window)) return 1;
      return DefWindowProcA(window, message, wParam, lParam);
    case PeerProtocol::MSG_NAME_QUERY:
      return PeerLink::AnswerNameQuery(wParam, lParam);
    case PeerProtocol::MSG_PEER_TEXT:
      DropTextsIfExitWaits(window);
      return OnPeerText(wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
