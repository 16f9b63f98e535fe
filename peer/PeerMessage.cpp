// The peer message layer: OnPeerText, which serves received texts in
// batches and hands each to the command callback as two values, and
// SendEvent, which packs an event and delivers it by unique name. A batch is
// the texts that waited when its run began, cut short after kBatchMs, so
// that the graph, the tray and a posted Exit wait for one short batch at
// most. Every message loop serves texts, a modal loop run inside a command
// too; texts always leave the queue oldest first, each once.
#include "peer/PeerMessage.h"

#include "pack/PackText.h"
#include "peer/BoundedSend.h"
#include "peer/PeerLink.h"

namespace {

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
  // A message loop dispatched us: the thread has just looked at its queue.
  NoteQueueLook();
  // Only the texts that wait now: under a steady stream, serving the newer
  // ones too would never hand the thread back to the loop, and the graph's
  // events and the tray's commands would wait for the stream to end.
  const DWORD began = GetTickCount();
  std::string text;
  for (size_t batch = PeerLink::WaitingTexts(); batch > 0 && PeerLink::TakeText(text); --batch) {
    handleText(text);
    if (GetTickCount() - began >= kBatchMs) break;
  }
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
  SendEventToNames(event.element0, event.element1, {event.target});
}

void SendEventToNames(const Value& element0, const Value& element1,
                      const std::vector<std::string>& names) {
  PeerLink::SendToUniqueNames(PackMessage(element0, element1), names);
}
