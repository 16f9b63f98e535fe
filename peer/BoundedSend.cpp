// SendBounded, the one way this program sends to another process, and the
// looks at the queue that keep the thread from counting as hung (the clock
// of the last look is the peer state's).
#include "peer/BoundedSend.h"

#include "peer/PeerState.h"

namespace {

// Windows counts a thread that has looked at its queue for none of the
// last 5 s as hung, and turns away at once every peer that sends to it
// with SMTO_ABORTIFHUNG (the answer to our next name query, a command). A
// walk over slow peers can take longer than that, so it looks well before.
constexpr DWORD kLookEveryMs = 1000;

void lookIfDue() {
  PeerState& state = ThePeerState();
  // GetTickCount differences stay right across its wrap after 49.7 days.
  if (state.lastQueueLook && GetTickCount() - *state.lastQueueLook < kLookEveryMs) return;
  MSG queued;
  state.seams.peek(&queued, nullptr, 0, 0, PM_NOREMOVE);
  NoteQueueLook();
}

}  // namespace

void NoteQueueLook() { ThePeerState().lastQueueLook = GetTickCount(); }

bool SendBounded(HWND target, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result,
                 UINT timeoutMs) {
  lookIfDue();
  result = 0;
  const bool sent = SendMessageTimeoutA(target, message, wParam, lParam, SMTO_ABORTIFHUNG,
                                        timeoutMs, &result) != 0;
  // A send that timed out may have kept us from the queue for 5 s already.
  if (!sent) lookIfDue();
  return sent;
}
