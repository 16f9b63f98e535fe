// PlayerApp::MainLoop: sleep until window input arrives or the media graph
// has an event, then drain the whole queue, because a wait only reports
// input that is new since the last look and a half-drained queue would
// stall.
#include "app/MediaController.h"
#include "app/PlayerApp.h"
#include "peer/PeerLink.h"
#include "peer/PeerMessage.h"
#include "peer/PeerProtocol.h"

namespace {

// The graph's turn after a batch of received texts: under a steady stream
// each batch signals the next, the queue never empties, and the wait that
// would report the graph's event is not reached.
void serveGraphEvent() {
  HANDLE media = MediaController::eventHandle();
  if (media != nullptr && WaitForSingleObject(media, 0) == WAIT_OBJECT_0)
    MediaController::pumpEvent();
}

// Dispatches every queued message; true with the exit code on WM_QUIT.
bool pumpMessages(int& exitCode) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      exitCode = static_cast<int>(message.wParam);
      return true;  // what is still queued is not dispatched
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (message.message == PeerProtocol::MSG_PEER_TEXT) serveGraphEvent();
  }
  return false;
}

}  // namespace

int PlayerApp::MainLoop() {
  for (;;) {
    // Texts whose wake-up could not be posted: no wait would report them,
    // so they are served first, a batch at a time between the graph and
    // the queue.
    while (PeerLink::TextsWaitUnsignalled()) {
      OnPeerText(0, 0);
      serveGraphEvent();
      int exitCode;
      if (pumpMessages(exitCode)) return exitCode;
    }
    // Asked afresh on every pass: a command may have made or released the graph.
    HANDLE media = MediaController::eventHandle();
    if (media != nullptr) {
      DWORD woke = MsgWaitForMultipleObjects(1, &media, FALSE, INFINITE, QS_ALLINPUT);
      if (woke == WAIT_OBJECT_0) {
        MediaController::pumpEvent();
        continue;
      }
      if (woke != WAIT_OBJECT_0 + 1) continue;
    } else {
      WaitMessage();
    }
    int exitCode;
    if (pumpMessages(exitCode)) return exitCode;
  }
}
