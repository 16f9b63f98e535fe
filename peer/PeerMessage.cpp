// Received texts wait in PeerLink's queue; MSG_PEER_TEXT only says so, and
// carries nothing, so one from another process can do no harm. Each handler
// run serves, in arrival order, the texts that waited when it began, and
// signals again for the rest. A text that arrives while a command is being
// handled (inside our own sends to peers) waits until that command is done,
// so a command's events always go out before the next one's.
#include "peer/PeerMessage.h"

#include "pack/PackText.h"
#include "peer/PeerLink.h"

namespace {

bool draining = false;

void handleText(const std::string& text) {
  Value msg;
  {
    Value s{std::string_view(text)};
    msg = PackText::unpack(s);
  }
  Value command(msg.element(Value(0)));
  Value argument(msg.element(Value(1)));
  if (CommandCallback callback = PeerLink::commandCallback()) callback(command, argument);
}

}  // namespace

int OnPeerText(WPARAM, LPARAM) {
  // Ours or not, this message was the wake-up: a text that arrives from
  // now on needs one of its own.
  PeerLink::SignalConsumed();
  if (draining) return 1;  // the outer run serves the new text, or signals for it
  draining = true;
  // Only the texts that wait now: under a steady stream, serving the newer
  // ones too would never hand the thread back to the main loop, and the
  // graph's events and the tray's commands would wait for the stream to end.
  std::string text;
  for (size_t batch = PeerLink::WaitingTexts(); batch > 0 && PeerLink::TakeText(text); --batch)
    handleText(text);
  draining = false;
  PeerLink::SignalWaitingTexts();
  return 1;
}

std::string PackMessage(const Value& element0, const Value& element1) {
  Value message;
  message.element(Value(0)).assign(element0);
  message.element(Value(1)).assign(element1);
  return PackText::pack(message);
}

void SendEvent(PeerEvent event) {
  PeerLink::SendToUniqueName(PackMessage(event.element0, event.element1), event.target);
}

void SendEventToNames(const Value& element0, const Value& element1,
                      const std::vector<std::string>& names) {
  PeerLink::SendToUniqueNames(PackMessage(element0, element1), names);
}
