// The player's end of the peer protocol in a Windows test: one window
// procedure that routes WM_COPYDATA, name queries and MSG_PEER_TEXT to the
// peer layer as the player's window procedure does, and counts the name
// queries it is asked. Header-only, for the tests that link quilm_peer.
#pragma once

#include <windows.h>

#include "TestWindow.h"
#include "peer/PeerLink.h"
#include "peer/PeerMessage.h"
#include "peer/PeerProtocol.h"

inline int playerEndQueries = 0;

inline LRESULT CALLBACK playerEndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA:
      return PeerLink::ReceiveCopyData(wParam, lParam);
    case PeerProtocol::MSG_NAME_QUERY:
      ++playerEndQueries;
      return PeerLink::AnswerNameQuery(wParam, lParam);
    case PeerProtocol::MSG_PEER_TEXT:
      return OnPeerText(wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
