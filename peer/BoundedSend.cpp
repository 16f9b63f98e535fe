// SendBounded, the one way this program sends to another process.
#include "peer/BoundedSend.h"

#include "peer/PeerProtocol.h"

using PeerProtocol::kSendTimeoutMs;

bool SendBounded(HWND target, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  result = 0;
  if (SendMessageTimeoutA(target, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                          &result) != 0)
    return true;
  // A thread that has looked at its queue for none of the last 5 s counts
  // as hung, and peers that send with SMTO_ABORTIFHUNG (the answer to our
  // next name query, a command) would be turned away at once: a look that
  // serves only sent messages shows that we still serve them.
  MSG queued;
  PeekMessageA(&queued, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  return false;
}
