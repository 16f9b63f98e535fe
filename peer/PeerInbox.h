// The inbox of received message texts: a bounded queue in the peer state
// (PeerState.h) and its wake-ups. Each text is announced by a MSG_PEER_TEXT
// of its own, posted (through the post seam) when it arrives, so that texts
// and the other messages posted to our window are handled in the order
// they came; a wake-up carries nothing, so a foreign one carries nothing
// either. A text that the main loop takes from its own wait while no
// posted message waits is left to the loop, which serves it before
// anything posted after it. A wake-up whose post is refused is posted
// again from a timer on our window, which every message loop serves, the
// modal ones included. Part of PeerLink's face (included by PeerLink.h).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace PeerLink {

// The most received message texts that may wait, and the most bytes they
// may hold together; a text past either is refused with 0, so that its
// sender learns it was not taken. Generous: 2,000 commands of the usual
// length, all waiting at once, fit in both. With a wake-up per text, the
// count bound also keeps our posts well under Windows' quota of 10,000
// posted messages per thread.
inline constexpr size_t kMaxWaitingTexts = 4096;
inline constexpr size_t kMaxWaitingBytes = 256 * 1024;

// How often a refused wake-up is posted again, while it is refused.
inline constexpr UINT kWakeUpRetryMs = 15;

// Queues a received text and announces it; false (nothing kept) when it is
// past the bound or the inbox is closed.
bool AcceptText(std::string text);
// Takes the oldest received message text; false when none waits.
bool TakeText(std::string& text);
size_t WaitingTexts();
// A MSG_PEER_TEXT was handled: one wake-up fewer is queued.
void SignalConsumed();
// Posts a wake-up for every waiting text that no queued one announces; a
// post counts only when it succeeded, and a refused one is retried.
void SignalWaitingTexts();
// How many waiting texts no queued wake-up announces (their post failed,
// or the main loop took them itself): no wait would report them, and the
// main loop serves them.
size_t UnsignalledTexts();
bool TextsWaitUnsignalled();
// Set by the main loop while it looks at its queue from its own wait: a
// text whose WM_COPYDATA that look handles itself, not inside the handling
// of another message (a walk's or an answer's wait, a modal loop), and that
// finds no posted message waiting is left to the loop and costs no wake-up.
void SetLoopLooking(bool looking);
// Held by the window procedure while it handles a message, so that the
// inbox knows whether a text came inside the handling of another.
class HandlingMessage {
 public:
  HandlingMessage();
  ~HandlingMessage();
  HandlingMessage(const HandlingMessage&) = delete;
  HandlingMessage& operator=(const HandlingMessage&) = delete;
};
// The way out: drops every waiting text and refuses those that come after.
void CloseInbox();

}  // namespace PeerLink
