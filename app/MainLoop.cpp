// PlayerApp::MainLoop: sleep until window input arrives or the media graph
// has an event, then drain the whole queue, because a wait only reports
// input that is new since the last look and a half-drained queue would
// stall.
#include "app/MediaController.h"
#include "app/PlayerApp.h"

namespace {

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
  }
  return false;
}

}  // namespace

int PlayerApp::MainLoop() {
  for (;;) {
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
