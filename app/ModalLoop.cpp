// ServeGraphEvent and ModalLoop: the graph's event taken between texts,
// the timer that takes it while a modal loop runs, and the texts left to
// the main loop announced, and the poll of a stalled graph, shared by the
// main loop and the timer. How many run, and the last poll, are
// thePlayerApp's.
#include "app/ModalLoop.h"

#include "app/MediaController.h"
#include "app/PlayerApp.h"
#include "peer/PeerLink.h"

namespace {

// WM_TIMER ids belong to the window; the inbox's retry timer has another.
constexpr UINT_PTR kModalGraphTimer = 0x4D47;

// DispatchMessage calls this directly, from whichever modal loop runs.
void CALLBACK serveGraphInModalLoop(HWND, UINT, UINT_PTR, DWORD) {
  if (PollStalledGraph() == INFINITE) ServeGraphEvent();
}

}  // namespace

DWORD PollStalledGraph() {
  if (!MediaController::eventsStalled()) return INFINITE;
  DWORD& lastPoll = thePlayerApp.lastStalledPoll;
  const DWORD since = GetTickCount() - lastPoll;
  if (since < MediaController::kStalledPollMs) return MediaController::kStalledPollMs - since;
  lastPoll = GetTickCount();
  MediaController::pumpEvent();
  return MediaController::kStalledPollMs;
}

void ServeGraphEvent() {
  HANDLE media = MediaController::eventHandle();
  if (media != nullptr && WaitForSingleObject(media, 0) == WAIT_OBJECT_0)
    MediaController::pumpEvent();
}

ModalLoop::ModalLoop(HWND window) : window_(window) {
  // Texts that the main loop's look left to it wait no longer than this.
  PeerLink::SignalWaitingTexts();
  if (thePlayerApp.modalLoops++ == 0)
    SetTimer(window_, kModalGraphTimer, kModalGraphPollMs, serveGraphInModalLoop);
}

ModalLoop::~ModalLoop() {
  if (--thePlayerApp.modalLoops == 0) KillTimer(window_, kModalGraphTimer);
}
