// PlayerApp::MainLoop: sleep until window input is there or the media
// graph has an event, then look at the queue and dispatch what it holds.
// The wait reports any input in the queue, not only input that came since
// the last look, so a look that emptied the queue need not be followed by
// one that finds it empty. A graph whose events are stalled is polled every
// kStalledPollMs, so that its end is still reported while the loop sleeps.
#include "app/ModalLoop.h"
#include "app/MediaController.h"
#include "app/PlayerApp.h"
#include "peer/BoundedSend.h"
#include "peer/PeerLink.h"
#include "peer/PeerMessage.h"
#include "peer/PeerProtocol.h"

namespace {

// The texts that no wake-up announces: those this loop's own look took
// while nothing posted waited, and those whose wake-up was refused. They
// came before whatever the look found next. Only those waiting now: texts
// that arrive meanwhile wait for the next look, so a stream of them never
// keeps the loop from its queue.
void serveUnsignalledTexts() {
  for (size_t waiting = PeerLink::UnsignalledTexts(); waiting > 0 && ServeOldestText(); --waiting)
    ServeGraphEvent();
}

// Dispatches every queued message; true with the exit code on WM_QUIT.
bool pumpMessages(int& exitCode) {
  MSG message;
  for (;;) {
    PeerLink::SetLoopLooking(true);
    const BOOL got = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    PeerLink::SetLoopLooking(false);
    NoteQueueLook();
    if (got && message.message == WM_QUIT) {
      exitCode = static_cast<int>(message.wParam);
      return true;  // what is still queued is not dispatched
    }
    serveUnsignalledTexts();
    if (!got) return false;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    // The graph's turn after a received text: under a steady stream every
    // text brings the next, the queue never empties, and the wait that
    // would report the graph's event is not reached.
    if (message.message == PeerProtocol::MSG_PEER_TEXT) ServeGraphEvent();
  }
}

}  // namespace

int PlayerApp::MainLoop() {
  for (;;) {
    // Texts still unannounced (a refused wake-up, or ones that came while
    // others were served): the wait only looks, and the queue comes next.
    const DWORD timeout = PeerLink::TextsWaitUnsignalled() ? 0 : PollStalledGraph();
    // Asked afresh on every pass: a command may have made or released the graph.
    HANDLE media = MediaController::eventHandle();
    const DWORD count = media != nullptr ? 1 : 0;
    // The wait reports input already queued, so no look that finds the
    // queue empty is needed before it: one request to the server fewer.
    const DWORD woke = MsgWaitForMultipleObjectsEx(count, count ? &media : nullptr, timeout,
                                                   QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    // When the handle is signalled while input is also waiting, the wait
    // reports the handle first; the input is picked up on the next pass.
    if (media != nullptr && woke == WAIT_OBJECT_0) {
      MediaController::pumpEvent();
      continue;
    }
    int exitCode;
    if (pumpMessages(exitCode)) return exitCode;
  }
}
