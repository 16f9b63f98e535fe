// PeerLink's inbox: the rules for the peer state's queue of received
// message texts (its bound, the count of wake-ups posted to our own window
// that announce them) and the timer that posts again when a post was refused.
#include "peer/PeerInbox.h"

#include <utility>

#include "peer/PeerProtocol.h"
#include "peer/PeerState.h"

namespace {

// WM_TIMER ids belong to the window; this one is the inbox's own.
constexpr UINT_PTR kWakeUpRetryTimer = 0x5145;

InboxState& theInbox() { return ThePeerState().inbox; }

HWND ownWindow() { return ThePeerState().ownWindow; }

void stopRetrying() {
  InboxState& inbox = theInbox();
  if (!inbox.retrying) return;
  KillTimer(ownWindow(), kWakeUpRetryTimer);
  inbox.retrying = false;
}

// The timer's message comes through every message loop, as DispatchMessage
// calls this procedure directly; the main loop also serves what it finds.
void CALLBACK retryWakeUp(HWND, UINT, UINT_PTR, DWORD) {
  PeerLink::SignalWaitingTexts();
  if (!PeerLink::TextsWaitUnsignalled()) stopRetrying();
}

// A posted message (a menu command, a wake-up, a timer's) waits in our
// queue: a text that arrives now comes after it. Sent messages are not
// looked at, so none is handled in here.
bool postedMessageWaits() {
  MSG queued;
  return PeekMessageA(&queued, nullptr, 0, 0, PM_NOREMOVE | PM_QS_POSTMESSAGE) != 0;
}

}  // namespace

namespace PeerLink {

bool AcceptText(std::string text) {
  InboxState& inbox = theInbox();
  if ((inbox.closedFor != nullptr && inbox.closedFor == ownWindow()) ||
      inbox.texts.size() >= kMaxWaitingTexts || inbox.bytes + text.size() > kMaxWaitingBytes)
    return false;
  inbox.bytes += text.size();
  inbox.texts.push_back(std::move(text));
  // Taken by the main loop's own look, directly, with nothing posted before
  // it: the loop serves it before whatever its look finds next, which came
  // later. This saves the post and the look that would fetch it.
  if (inbox.loopLooking && inbox.handling == 1 && !postedMessageWaits()) return true;
  SignalWaitingTexts();
  return true;
}

bool TakeText(std::string& text) {
  InboxState& inbox = theInbox();
  if (inbox.texts.empty()) return false;
  text = std::move(inbox.texts.front());
  inbox.texts.pop_front();
  inbox.bytes -= text.size();
  return true;
}

size_t WaitingTexts() { return theInbox().texts.size(); }

void SignalConsumed() {
  InboxState& inbox = theInbox();
  if (inbox.announced > 0) --inbox.announced;
}

void SignalWaitingTexts() {
  HWND own = ownWindow();
  if (own == nullptr) return;
  InboxState& inbox = theInbox();
  while (inbox.announced < inbox.texts.size()) {
    if (ThePeerSeams().post(own, PeerProtocol::MSG_PEER_TEXT, 0, 0) == 0) {
      // Refused (the posted-message quota is full): without a retry the
      // texts would wait for the main loop, after a modal loop's end.
      if (!inbox.retrying)
        inbox.retrying = SetTimer(own, kWakeUpRetryTimer, kWakeUpRetryMs, retryWakeUp) != 0;
      return;
    }
    ++inbox.announced;
  }
  stopRetrying();
}

size_t UnsignalledTexts() {
  const InboxState& inbox = theInbox();
  if (ownWindow() == nullptr || inbox.announced >= inbox.texts.size()) return 0;
  return inbox.texts.size() - inbox.announced;
}

bool TextsWaitUnsignalled() { return UnsignalledTexts() > 0; }

void SetLoopLooking(bool looking) { theInbox().loopLooking = looking; }

HandlingMessage::HandlingMessage() { ++theInbox().handling; }
HandlingMessage::~HandlingMessage() { --theInbox().handling; }

void CloseInbox() {
  stopRetrying();
  InboxState& inbox = theInbox();
  // A new registration (a new window) opens it again.
  inbox.closedFor = ownWindow();
  inbox.texts.clear();
  inbox.bytes = 0;
  inbox.announced = 0;
}

}  // namespace PeerLink
