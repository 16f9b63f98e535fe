// The inbox of received message texts: a bounded queue owned by PeerLink
// and its wake-up. MSG_PEER_TEXT only says that the queue is not empty, so
// a foreign one carries nothing. A wake-up whose post is refused is posted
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
// length, all waiting at once, fit in both.
inline constexpr size_t kMaxWaitingTexts = 4096;
inline constexpr size_t kMaxWaitingBytes = 256 * 1024;

// How often a refused wake-up is posted again, while it is refused.
inline constexpr UINT kWakeUpRetryMs = 15;

// How the wake-up MSG_PEER_TEXT is posted; replaced by tests to make a post
// fail, as it does on Windows once the thread's posted-message quota is full.
using PostMessageFn = BOOL(WINAPI*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// nullptr restores PostMessageA.
void SetPostMessage(PostMessageFn post);

// Queues a received text and signals it; false (nothing kept) when it is
// past the bound or the inbox is closed.
bool AcceptText(std::string text);
// Takes the oldest received message text; false when none waits.
bool TakeText(std::string& text);
size_t WaitingTexts();
// A MSG_PEER_TEXT was handled: the texts it announced are being served, and
// the next one to arrive needs a wake-up of its own.
void SignalConsumed();
// Posts the wake-up when texts wait and none is pending; it counts as
// pending only when the post succeeded, and a refused one is retried.
void SignalWaitingTexts();
// Texts wait that no queued wake-up announces (its post failed): no wait
// for window input would report them.
bool TextsWaitUnsignalled();
// The way out: drops every waiting text and refuses those that come after.
void CloseInbox();

}  // namespace PeerLink
