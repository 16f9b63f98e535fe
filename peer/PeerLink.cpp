// PeerLink: name queries, WM_COPYDATA texts and delivery by unique name.
// Every send to another process is bounded by kSendTimeoutMs and gives up
// on a hung peer, and runs without SMTO_BLOCK so that the peer's nested
// answer to our name query is still received while we wait.
#include "peer/PeerLink.h"

#include <cstring>
#include <deque>
#include <utility>

#include "peer/PeerProtocol.h"

using namespace PeerProtocol;

namespace {

struct PeerLinkState {
  std::string ownName;
  std::string replyBuffer;
  std::string ownUniqueName;
  HWND ownWindow = nullptr;
  CommandCallback commandCallback = nullptr;
  std::deque<std::string> received;
  size_t receivedBytes = 0;
  bool signalPending = false;  // a MSG_PEER_TEXT we posted is still queued
  PeerLink::PostMessageFn post = PostMessageA;
  HWND queried = nullptr;  // the window whose answer to our name query we wait for
};

PeerLinkState state;

// The record handed through EnumWindows to the delivery walk.
struct Delivery {
  const std::string& text;
  const std::string& uniqueName;
};

bool sendBounded(HWND target, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  result = 0;
  return SendMessageTimeoutA(target, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &result) != 0;
}

// Only the queried peer's thread can be answering our query: a name text
// that any other thread or process sends during the wait would otherwise
// overwrite the answer, and the event meant for that peer would go to a
// window of another name, or to none.
bool answersQuery(HWND sender) {
  if (state.queried == nullptr) return false;
  const DWORD senderThread = GetWindowThreadProcessId(sender, nullptr);
  return senderThread != 0 && senderThread == GetWindowThreadProcessId(state.queried, nullptr);
}

BOOL CALLBACK deliverTo(HWND window, LPARAM param) {
  const Delivery& delivery = *reinterpret_cast<const Delivery*>(param);
  if (!PeerLink::IsPeerWindow(window) || window == state.ownWindow) return TRUE;
  std::string name;
  if (PeerLink::QueryName(window, QUERY_UNIQUE_NAME, name) &&
      std::strcmp(name.c_str(), delivery.uniqueName.c_str()) == 0)
    PeerLink::SendText(window, COPY_MESSAGE, delivery.text);
  return TRUE;  // every matching peer gets the text, so the walk never stops early
}

}  // namespace

namespace PeerLink {

void Register(HWND window, const std::string& ownName, const std::string& ownUniqueName,
              CommandCallback callback) {
  state.ownWindow = window;
  state.ownUniqueName = ownUniqueName;
  state.ownName = ownName;
  state.commandCallback = callback;
}

int IsPeerWindow(HWND window) {
  char name[kWindowClassLength + 1] = {};
  if (GetClassNameA(window, name, sizeof name) == 0) return 0;
  // The platform cuts longer class names to fit, so any class that begins
  // with the shared name counts as a peer.
  return std::memcmp(name, kWindowClass, kWindowClassLength) == 0 ? 1 : 0;
}

int SendText(HWND target, ULONG_PTR kind, const std::string& text) {
  if (text.empty()) return 0;
  const DWORD n = static_cast<DWORD>(text.size()) + 1;
  if (n > kMaxSendBytes) return 0;
  std::string buffer(text.c_str(), n);  // the text and its terminating NUL
  COPYDATASTRUCT data{kind, n, buffer.data()};
  DWORD_PTR ignored;
  // The receiver's result is not looked at; a send that failed or timed out is.
  return sendBounded(target, WM_COPYDATA, reinterpret_cast<WPARAM>(state.ownWindow),
                     reinterpret_cast<LPARAM>(&data), ignored)
             ? 1
             : 0;
}

int AnswerNameQuery(WPARAM wParam, LPARAM lParam) {
  HWND asker = reinterpret_cast<HWND>(wParam);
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
      if (answersQuery(reinterpret_cast<HWND>(wParam))) state.replyBuffer = std::move(text);
      return 1;
    case COPY_MESSAGE:
    case COPY_MESSAGE_2:
      // Refused before the sender is released: once released it has its 1.
      if (state.received.size() >= kMaxWaitingTexts ||
          state.receivedBytes + text.size() > kMaxWaitingBytes)
        return 0;
      // Release the sender before the text is handled, from our own queue.
      ReplyMessage(1);
      state.receivedBytes += text.size();
      state.received.push_back(std::move(text));
      SignalWaitingTexts();
      return 1;
    default:
      return 0;
  }
}

void SetPostMessage(PostMessageFn post) { state.post = post != nullptr ? post : PostMessageA; }

bool TakeText(std::string& text) {
  if (state.received.empty()) return false;
  text = std::move(state.received.front());
  state.received.pop_front();
  state.receivedBytes -= text.size();
  return true;
}

size_t WaitingTexts() { return state.received.size(); }

void SignalConsumed() { state.signalPending = false; }

void SignalWaitingTexts() {
  if (state.signalPending || state.received.empty() || state.ownWindow == nullptr) return;
  // A post refused (the posted-message quota is full) leaves the texts
  // unsignalled: the next arrival tries again, and the main loop serves
  // them rather than sleep on them.
  state.signalPending = state.post(state.ownWindow, MSG_PEER_TEXT, 0, 0) != 0;
}

bool TextsWaitUnsignalled() {
  return !state.signalPending && !state.received.empty() && state.ownWindow != nullptr;
}

CommandCallback commandCallback() { return state.commandCallback; }

bool QueryName(HWND window, LPARAM which, std::string& name) {
  if (!IsPeerWindow(window)) return false;
  state.replyBuffer.clear();
  DWORD_PTR answered;
  // Restored afterwards: a menu command served during the wait can run a
  // delivery walk of its own inside this one.
  const HWND outer = std::exchange(state.queried, window);
  const bool sent = sendBounded(window, MSG_NAME_QUERY, reinterpret_cast<WPARAM>(state.ownWindow),
                                which, answered);
  state.queried = outer;
  // A hung or refusing peer counts as no answer, even if it sent a name.
  if (!sent || answered == 0) return false;
  name.assign(state.replyBuffer.c_str());  // the sender's terminating NUL is not part of the name
  return true;
}

void SendToUniqueName(const std::string& text, const std::string& uniqueName) {
  Delivery delivery{text, uniqueName};
  EnumWindows(deliverTo, reinterpret_cast<LPARAM>(&delivery));
}

}  // namespace PeerLink
