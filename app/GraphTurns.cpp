// ServeGraphEvent and ModalLoopTurns: the graph's event taken between
// texts, and the timer that takes it while a modal loop runs. A stalled
// graph is polled from the timer as the main loop polls it.
#include "app/GraphTurns.h"

#include "app/MediaController.h"

namespace {

// WM_TIMER ids belong to the window; the inbox's retry timer has another.
constexpr UINT_PTR kModalGraphTimer = 0x4D47;

int depth = 0;           // modal loops running now, nested ones included
DWORD lastStalledPoll = 0;

// DispatchMessage calls this directly, from whichever modal loop runs.
void CALLBACK serveGraphInModalLoop(HWND, UINT, UINT_PTR, DWORD) {
  if (MediaController::eventsStalled()) {
    if (GetTickCount() - lastStalledPoll < MediaController::kStalledPollMs) return;
    lastStalledPoll = GetTickCount();
    MediaController::pumpEvent();
    return;
  }
  ServeGraphEvent();
}

}  // namespace

void ServeGraphEvent() {
  HANDLE media = MediaController::eventHandle();
  if (media != nullptr && WaitForSingleObject(media, 0) == WAIT_OBJECT_0)
    MediaController::pumpEvent();
}

ModalLoopTurns::ModalLoopTurns(HWND window) : window_(window) {
  if (depth++ == 0) SetTimer(window_, kModalGraphTimer, kModalGraphPollMs, serveGraphInModalLoop);
}

ModalLoopTurns::~ModalLoopTurns() {
  if (--depth == 0) KillTimer(window_, kModalGraphTimer);
}
