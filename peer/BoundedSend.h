// Every send of this program to another process: bounded (by kSendTimeoutMs
// unless the caller gives less), so that a hung peer is given up on, and
// without SMTO_BLOCK, so that the peer's nested answer to our name query is
// still received while we wait. Before each send the thread looks at its
// queue once a second has passed since its last look, so that Windows
// never counts it as hung (how it looks is the peek seam of PeerState.h).
#pragma once

#include <windows.h>

#include "peer/PeerProtocol.h"

// True when the target handled the message within timeoutMs; result is its
// answer (0 when the send failed or timed out).
bool SendBounded(HWND target, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result,
                 UINT timeoutMs = PeerProtocol::kSendTimeoutMs);

// The thread has just looked at its queue (a message loop dispatched us).
void NoteQueueLook();
