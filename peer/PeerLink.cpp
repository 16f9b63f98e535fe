// PeerLink: registration, the class test, our answers to name queries and
// the receiving of WM_COPYDATA. Received message texts go to the inbox,
// name texts to NameQuery; every send goes through SendText.
#include "peer/PeerLink.h"

#include <utility>

#include "peer/ClassVerdicts.h"
#include "peer/NameQuery.h"
#include "peer/PeerProtocol.h"

using namespace PeerProtocol;

namespace PeerLink {

void Register(HWND window, const std::string& ownName, const std::string& ownUniqueName,
              CommandCallback callback) {
  PeerState& state = ThePeerState();
  state.ownWindow = window;
  state.ownUniqueName = ownUniqueName;
  state.ownName = ownName;
  state.commandCallback = callback;
}

int IsPeerWindow(HWND window) { return ClassVerdicts::TestClass(window); }

int AnswerNameQuery(WPARAM wParam, LPARAM lParam) {
  const PeerState& state = ThePeerState();
  HWND asker = reinterpret_cast<HWND>(wParam);
  // Peers send their queries and wait for the answer. A posted one has no
  // one waiting: answering it would cost a bounded send for nothing, so
  // posts naming slow windows could hold the player up. Our own window
  // never asks us, and our answer to it would fill the query we wait on.
  if (!InSendMessage() || asker == state.ownWindow) return 0;
  // Any process can send us a query naming any window; answer peers only.
  if (!IsPeerWindow(asker)) return 0;
  if (lParam == QUERY_NAME) return SendText(asker, COPY_NAME, state.ownName);
  if (lParam == QUERY_UNIQUE_NAME) return SendText(asker, COPY_UNIQUE_NAME, state.ownUniqueName);
  return 0;
}

int ReceiveCopyData(WPARAM wParam, LPARAM lParam) {
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (data == nullptr || data->cbData > kMaxReceiveBytes) return 0;
  if (data->cbData > 0 && data->lpData == nullptr) return 0;
  // Taken as is, not cut at a NUL: a text sent by the common rule keeps its
  // terminating NUL as its last byte.
  std::string text(static_cast<const char*>(data->lpData), data->cbData);
  switch (data->dwData) {
    case COPY_NAME:
    case COPY_UNIQUE_NAME:
      NameQuery::TakeAnswer(reinterpret_cast<HWND>(wParam), std::move(text));
      return 1;
    case COPY_MESSAGE:
    case COPY_MESSAGE_2:
      // Queued and announced before the sender is released, by this return
      // (the text is handled later, from our own queue or by the main
      // loop): a message that the sender posts after its send returns comes
      // after this text. Refused ones get 0.
      return AcceptText(std::move(text)) ? 1 : 0;
    default:
      return 0;
  }
}

bool QueryName(HWND window, LPARAM which, std::string& name) {
  if (!IsPeerWindow(window)) return false;
  return NameQuery::Ask(window, which, name);
}

}  // namespace PeerLink
