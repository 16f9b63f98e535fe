// PeerLink's inbox: the queue of received message texts with its bound,
// the wake-up posted to our own window, and the timer that posts it again
// when the post was refused.
#include "peer/PeerInbox.h"

#include <deque>
#include <utility>

#include "peer/PeerLink.h"
#include "peer/PeerProtocol.h"

namespace {

// WM_TIMER ids belong to the window; this one is the inbox's own.
constexpr UINT_PTR kWakeUpRetryTimer = 0x5145;

struct Inbox {
  std::deque<std::string> texts;
  size_t bytes = 0;
  bool signalPending = false;  // a MSG_PEER_TEXT we posted is still queued
  bool retrying = false;       // the retry timer runs
  HWND closedFor = nullptr;    // the window whose way out closed the inbox
  PeerLink::PostMessageFn post = PostMessageA;
};

Inbox inbox;

void stopRetrying() {
  if (!inbox.retrying) return;
  KillTimer(PeerLink::OwnWindow(), kWakeUpRetryTimer);
  inbox.retrying = false;
}

// The timer's message comes through every message loop, as DispatchMessage
// calls this procedure directly; the main loop also serves what it finds.
void CALLBACK retryWakeUp(HWND, UINT, UINT_PTR, DWORD) {
  PeerLink::SignalWaitingTexts();
  if (!PeerLink::TextsWaitUnsignalled()) stopRetrying();
}

}  // namespace

namespace PeerLink {

void SetPostMessage(PostMessageFn post) { inbox.post = post != nullptr ? post : PostMessageA; }

bool AcceptText(std::string text) {
  if ((inbox.closedFor != nullptr && inbox.closedFor == OwnWindow()) ||
      inbox.texts.size() >= kMaxWaitingTexts || inbox.bytes + text.size() > kMaxWaitingBytes)
    return false;
  inbox.bytes += text.size();
  inbox.texts.push_back(std::move(text));
  SignalWaitingTexts();
  return true;
}

bool TakeText(std::string& text) {
  if (inbox.texts.empty()) return false;
  text = std::move(inbox.texts.front());
  inbox.texts.pop_front();
  inbox.bytes -= text.size();
  return true;
}

size_t WaitingTexts() { return inbox.texts.size(); }

void SignalConsumed() { inbox.signalPending = false; }

void SignalWaitingTexts() {
  HWND own = OwnWindow();
  if (inbox.signalPending || inbox.texts.empty() || own == nullptr) return;
  inbox.signalPending = inbox.post(own, PeerProtocol::MSG_PEER_TEXT, 0, 0) != 0;
  if (inbox.signalPending) {
    stopRetrying();
  } else if (!inbox.retrying) {
    // Refused (the posted-message quota is full): without a retry the texts
    // would wait for the next arrival, or for the end of a modal loop.
    inbox.retrying = SetTimer(own, kWakeUpRetryTimer, kWakeUpRetryMs, retryWakeUp) != 0;
  }
}

bool TextsWaitUnsignalled() {
  return !inbox.signalPending && !inbox.texts.empty() && OwnWindow() != nullptr;
}

void CloseInbox() {
  stopRetrying();
  // A new registration (a new window) opens it again.
  inbox.closedFor = OwnWindow();
  inbox.texts.clear();
  inbox.bytes = 0;
}

}  // namespace PeerLink
