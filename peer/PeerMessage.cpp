// Received texts wait in PeerLink's queue; MSG_PEER_TEXT only says so, and
// carries nothing, so one from another process can do no harm. Each handler
// run drains the queue in arrival order. A text that arrives while a
// command is being handled (inside our own sends to peers) waits until that
// command is done, so a command's events always go out before the next one's.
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
  if (draining) return 1;  // the outer run picks the new text up
  draining = true;
  std::string text;
  while (PeerLink::TakeText(text)) handleText(text);
  draining = false;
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
