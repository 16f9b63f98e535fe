// PlayerApp::MainLoop: sleep until window input arrives or the media graph
// has an event, then drain the whole queue, because a wait only reports
// input that is new since the last look and a half-drained queue would
// stall. A graph whose events are stalled is polled every kStalledPollMs,
// so that its end is still reported while the loop sleeps between polls.
#include "app/MediaController.h"
#include "app/PlayerApp.h"
#include "peer/BoundedSend.h"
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
    NoteQueueLook();
    if (message.message == WM_QUIT) {
      exitCode = static_cast<int>(message.wParam);
      return true;  // what is still queued is not dispatched
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (message.message == PeerProtocol::MSG_PEER_TEXT) serveGraphEvent();
  }
  NoteQueueLook();
  return false;
}

// Polls a stalled graph once kStalledPollMs have passed since the last
// poll, input or not; otherwise the time left until the next poll.
DWORD pollStalledGraph(DWORD& lastPoll) {
  if (!MediaController::eventsStalled()) return INFINITE;
  const DWORD since = GetTickCount() - lastPoll;
  if (since < MediaController::kStalledPollMs) return MediaController::kStalledPollMs - since;
  lastPoll = GetTickCount();
  MediaController::pumpEvent();
  return MediaController::kStalledPollMs;
}

}  // namespace

int PlayerApp::MainLoop() {
  DWORD lastPoll = GetTickCount();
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
    const DWORD timeout = pollStalledGraph(lastPoll);
    // Asked afresh on every pass: a command may have made or released the graph.
    HANDLE media = MediaController::eventHandle();
    if (media != nullptr) {
      DWORD woke = MsgWaitForMultipleObjects(1, &media, FALSE, timeout, QS_ALLINPUT);
      if (woke == WAIT_OBJECT_0) {
        MediaController::pumpEvent();
        continue;
      }
      if (woke != WAIT_OBJECT_0 + 1) continue;
    } else if (timeout != INFINITE) {
      if (MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout, QS_ALLINPUT) != WAIT_OBJECT_0)
        continue;
    } else {
      WaitMessage();
    }
    int exitCode;
    if (pumpMessages(exitCode)) return exitCode;
  }
}
