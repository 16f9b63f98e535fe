// PeerLink: the class test, answering name queries, WM_COPYDATA texts (the
// bounded queue of received message texts and its wake-up) and delivery by
// unique name. Our own name queries are NameQuery's; every send to another
// process goes through SendBounded.
#include "peer/PeerLink.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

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
  std::deque<std::string> received;
  size_t receivedBytes = 0;
  bool signalPending = false;  // a MSG_PEER_TEXT we posted is still queued
  PeerLink::PostMessageFn post = PostMessageA;
  HWND usualTarget = nullptr;  // the first window that took the last walk's text
};

PeerLinkState state;

// Asks a window already known to be a peer for one of its names.
bool askName(HWND window, LPARAM which, std::string& name) {
  return NameQuery::Ask(window, which, state.ownWindow, name);
}

BOOL CALLBACK collectWindow(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// The desktop's windows in the platform's order, in one request to the
// window server. (EnumWindows asks the server once more for every window,
// to skip those destroyed meanwhile; a walk finds those out anyway.) Wine
// lists the desktop's message-only windows here too, so the walk tests each
// peer for being top-level before it asks it.
std::vector<HWND> beginWalk() {
  std::vector<HWND> windows;
  EnumDesktopWindows(nullptr, collectWindow, reinterpret_cast<LPARAM>(&windows));
  ClassVerdicts::beginPass(windows);
  NameQuery::ForgetGone(windows);
  return windows;
}

bool isTopLevelPeer(HWND window) {
  return window != state.ownWindow && ClassVerdicts::isPeer(window) &&
         GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

// Sends text when the window answers any of these unique names.
bool deliverTo(HWND window, const std::string& text, const std::vector<std::string>& names) {
  std::string name;
  if (!askName(window, QUERY_UNIQUE_NAME, name)) return false;
  const bool named = std::any_of(names.begin(), names.end(), [&](const std::string& wanted) {
    return std::strcmp(name.c_str(), wanted.c_str()) == 0;
  });
  if (!named) return false;
  PeerLink::SendText(window, COPY_MESSAGE, text);
  return true;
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
  return SendBounded(target, WM_COPYDATA, reinterpret_cast<WPARAM>(state.ownWindow),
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
      NameQuery::TakeAnswer(reinterpret_cast<HWND>(wParam), std::move(text));
      return 1;
    case COPY_MESSAGE:
    case COPY_MESSAGE_2:
      // Refused before the sender is released: once released it has its 1.
      if (state.received.size() >= kMaxWaitingTexts ||
          state.receivedBytes + text.size() > kMaxWaitingBytes)
        return 0;
      state.receivedBytes += text.size();
      state.received.push_back(std::move(text));
      SignalWaitingTexts();
      // The sender is released before the text is handled, from our own
      // queue, but only once the text is queued and signalled: a message
      // that the sender posts after its send returns comes after this text.
      ReplyMessage(1);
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
  return askName(window, which, name);
}

void SendToUniqueName(const std::string& text, const std::string& uniqueName) {
  SendToUniqueNames(text, {uniqueName});
}

void SendToUniqueNames(const std::string& text, const std::vector<std::string>& names) {
  // The window that took the last text is asked first, before the walk:
  // the usual receiver gets its event at the cost of one query. Every
  // matching peer still gets the text once; only the order between peers
  // changes. A first window that is gone fails its query at once; one that
  // answers another name now is not asked again.
  HWND first = state.usualTarget;
  HWND matched = first != nullptr && deliverTo(first, text, names) ? first : nullptr;
  for (HWND window : beginWalk()) {
    if (window == first || !isTopLevelPeer(window)) continue;
    if (deliverTo(window, text, names) && matched == nullptr) matched = window;
  }
  // The walk never stops early: every matching peer gets the text, each in turn.
  state.usualTarget = matched;
}

}  // namespace PeerLink
