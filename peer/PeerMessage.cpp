// The peer message layer: OnPeerText and ServeOldestText, which serve one
// received text each and hand it to the command callback as two values,
// and SendEventToNames, which packs an event and delivers it by unique name. A
// wake-up serves one text, so the graph, the tray and a posted Exit wait
// for one command at most, and a command posted between two texts is
// handled between them. Every message loop serves texts, a modal loop run
// inside a command too; texts always leave the queue oldest first, each once.
#include "peer/PeerMessage.h"

#include "pack/PackText.h"
#include "peer/BoundedSend.h"
#include "peer/PeerInbox.h"
#include "peer/PeerState.h"
#include "peer/PeerWalk.h"

namespace {

void handleText(const std::string& text) {
  Value msg;
  {
    Value s{std::string_view(text)};
    msg = PackText::unpack(s);
  }
  Value command(msg.element(Value(0)));
  Value argument(msg.element(Value(1)));
  if (CommandCallback callback = ThePeerState().commandCallback) callback(command, argument);
}

}  // namespace

bool ServeOldestText() {
  std::string text;
  if (!PeerLink::TakeText(text)) return false;
  handleText(text);
  return true;
}

int OnPeerText(WPARAM, LPARAM) {
  // Ours or not, a wake-up was used: the text it announced is served now.
  PeerLink::SignalConsumed();
  // A message loop dispatched us: the thread has just looked at its queue.
  NoteQueueLook();
  ServeOldestText();
  // A foreign wake-up served a text that one of ours announced: whatever
  // waits unannounced now is announced again.
  PeerLink::SignalWaitingTexts();
  return 1;
}

std::string PackMessage(const Value& element0, const Value& element1) {
  Value message;
  message.element(Value(0)).assign(element0);
  message.element(Value(1)).assign(element1);
  return PackText::pack(message);
}

void SendEventToNames(const Value& element0, const Value& element1,
                      const std::vector<std::string>& names) {
  PeerLink::SendToUniqueNames(PackMessage(element0, element1), names);
}
