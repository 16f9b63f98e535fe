// PlayerApp::WindowProc and its plain forwarder PlayerWindowProc: the hidden
// window's routing table from message to handler. The tray callback number
// is registered at run time, so it is tested before the fixed numbers.
#include "app/PlayerApp.h"
#include "peer/PeerLink.h"
#include "peer/PeerMessage.h"
#include "peer/PeerProtocol.h"

LRESULT CALLBACK PlayerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return thePlayerApp.WindowProc(window, message, wParam, lParam);
}

LRESULT PlayerApp::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (trayMessage != 0 && message == trayMessage) {
    if (lParam == WM_RBUTTONDOWN || lParam == WM_RBUTTONDBLCLK) ShowTrayMenu();
    return 1;
  }
  switch (message) {
    case WM_DESTROY:
      RemoveTrayIcon();
      PostQuitMessage(0);
      return 1;
    case WM_COPYDATA:
      return PeerLink::ReceiveCopyData(wParam, lParam);
    case WM_COMMAND:
      if (OnCommand(wParam, window)) return 1;
      return DefWindowProcA(window, message, wParam, lParam);
    case PeerProtocol::MSG_NAME_QUERY:
      return PeerLink::AnswerNameQuery(wParam, lParam);
    case PeerProtocol::MSG_PEER_TEXT:
      return OnPeerText(wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
