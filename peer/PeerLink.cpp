// PeerLink: registration, the class test, our answers to name queries, the
// sending of one text and the receiving of WM_COPYDATA. Received message
// texts go to the inbox, name texts to NameQuery; every send to another
// process goes through SendBounded.
#include "peer/PeerLink.h"

#include <utility>

#include "peer/BoundedSend.h"
#include "peer/ClassVerdicts.h"
#include "peer/NameQuery.h"
#include "peer/PeerProtocol.h"

using namespace PeerProtocol;

namespace {

struct PeerLinkState {
  std::string ownName;
  std::string ownUniqueName;
  HWND ownWindow = nullptr;
  CommandCallback commandCallback = nullptr;
};

PeerLinkState state;

}  // namespace

namespace PeerLink {

void Register(HWND window, const std::string& ownName, const std::string& ownUniqueName,
              CommandCallback callback) {
  state.ownWindow = window;
  state.ownUniqueName = ownUniqueName;
  state.ownName = ownName;
  state.commandCallback = callback;
}

HWND OwnWindow() { return state.ownWindow; }

int IsPeerWindow(HWND window) { return ClassVerdicts::TestClass(window); }

int SendText(HWND target, ULONG_PTR kind, const std::string& text) {
  if (text.empty()) return 0;
  const DWORD n = static_cast<DWORD>(text.size()) + 1;
  if (n > kMaxSendBytes) return 0;
  std::string buffer(text.c_str(), n);  // the text and its terminating NUL
  COPYDATASTRUCT data{kind, n, buffer.data()};
  DWORD_PTR ignored;
  // The receiver's result is not looked at; a send that failed or timed out is.
  return SendBounded(target, WM_COPYDATA, reinterpret_cast<WPARAM>(state.ownWindow),
                     reinterpret_cast<LPARAM>(&data), ignored)
             ? 1
             : 0;
}

int AnswerNameQuery(WPARAM wParam, LPARAM lParam) {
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

CommandCallback commandCallback() { return state.commandCallback; }

bool QueryName(HWND window, LPARAM which, std::string& name) {
  if (!IsPeerWindow(window)) return false;
  return NameQuery::Ask(window, which, state.ownWindow, name);
}

}  // namespace PeerLink
