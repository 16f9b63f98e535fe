// NameQuery::Ask, TakeAnswer and ForgetGone: our name queries while they
// wait, and which of them a received name text answers.
#include "peer/NameQuery.h"

#include <algorithm>
#include <utility>

#include "peer/BoundedSend.h"
#include "peer/PeerProtocol.h"

using PeerProtocol::MSG_NAME_QUERY;

namespace {

// One name query while it waits. Queries nest (a menu command or a message
// text served during the wait can run a delivery walk of its own), so each
// has its own answer slot: a nested walk never writes the outer's answer.
struct PendingQuery {
  HWND window = nullptr;
  PendingQuery* outer = nullptr;  // the query whose wait this one runs in, or null
  DWORD thread = 0;               // the queried window's thread, asked for only when needed
  std::string answer;
  bool fromWindow = false;  // the answer came from the queried window itself
};

PendingQuery* innermost = nullptr;  // the innermost name query that waits
std::vector<HWND> lateWindows;      // queried, gave up on: what they send now is late

bool isLate(HWND window) {
  return std::find(lateWindows.begin(), lateWindows.end(), window) != lateWindows.end();
}

// A window stays late until its late answer came or it is gone.
void forgetLate(HWND window) {
  lateWindows.erase(std::remove(lateWindows.begin(), lateWindows.end(), window), lateWindows.end());
}

DWORD threadOf(PendingQuery& query) {
  if (query.thread == 0) query.thread = GetWindowThreadProcessId(query.window, nullptr);
  return query.thread;
}

// The waiting query that a name text from sender answers, or null. From a
// queried window it answers that window's query. Peers need not name their
// window in wParam (nothing in the wire rules makes the receiver read it),
// so a text naming no window answers the innermost query. A live window of
// a thread that no waiting query asks is a third party: its text would
// otherwise take the place of the answer, and the event meant for that peer
// would go to a window of another name, or to none. So is a window we gave
// up on: its answer is late and counts for no later query.
PendingQuery* queryAnsweredBy(HWND sender) {
  for (PendingQuery* query = innermost; query != nullptr; query = query->outer)
    if (query->window == sender) return query;
  if (isLate(sender)) {
    forgetLate(sender);
    return nullptr;
  }
  if (innermost == nullptr) return nullptr;
  const DWORD senderThread = sender != nullptr ? GetWindowThreadProcessId(sender, nullptr) : 0;
  if (senderThread == 0) return innermost;
  for (PendingQuery* query = innermost; query != nullptr; query = query->outer)
    if (threadOf(*query) == senderThread) return query;
  return nullptr;
}

}  // namespace

namespace NameQuery {

bool Ask(HWND window, LPARAM which, HWND replyTo, std::string& name) {
  PendingQuery query;
  query.window = window;
  query.outer = std::exchange(innermost, &query);
  DWORD_PTR answered;
  const bool sent =
      SendBounded(window, MSG_NAME_QUERY, reinterpret_cast<WPARAM>(replyTo), which, answered);
  innermost = query.outer;
  if (!sent && !isLate(window)) lateWindows.push_back(window);
  // A hung or refusing peer counts as no answer, even if it sent a name.
  if (!sent || answered == 0) return false;
  name.assign(query.answer.c_str());  // the sender's terminating NUL is not part of the name
  return true;
}

void TakeAnswer(HWND sender, std::string text) {
  PendingQuery* query = queryAnsweredBy(sender);
  if (query == nullptr) return;
  const bool fromWindow = sender == query->window;
  // The queried window's own answer stands against any text that reaches
  // the wait from elsewhere; of its own answers the last is the current one
  // (a late one comes before it, in the order its thread sent them).
  if (query->fromWindow && !fromWindow) return;
  query->answer = std::move(text);
  query->fromWindow = fromWindow;
}

void ForgetGone(const std::vector<HWND>& windows) {
  std::erase_if(lateWindows, [&](HWND late) {
    return std::find(windows.begin(), windows.end(), late) == windows.end();
  });
}

}  // namespace NameQuery
