// NameQuery::Ask and TakeAnswer: the stack of our name queries that wait,
// and the one rule that gives a name text to them.
#include "peer/NameQuery.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "peer/BoundedSend.h"
#include "peer/PeerProtocol.h"

using PeerProtocol::MSG_NAME_QUERY;

namespace {

struct PendingQuery {
  HWND window = nullptr;
  HWND replyTo = nullptr;
  DWORD process = 0;  // the queried window's, looked up only when a text needs it
  bool answered = false;
  std::string answer;
};

std::vector<PendingQuery*> waiting;  // innermost last

DWORD processOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

DWORD processOf(PendingQuery& query) {
  if (query.process == 0) query.process = processOf(query.window);
  return query.process;
}

PendingQuery* innermostUnanswered() {
  for (auto at = waiting.rbegin(); at != waiting.rend(); ++at)
    if (!(*at)->answered) return *at;
  return nullptr;
}

void fill(PendingQuery& query, const std::string& text) {
  query.answered = true;
  query.answer = text;
}

}  // namespace

namespace NameQuery {

bool Ask(HWND window, LPARAM which, HWND replyTo, std::string& name) {
  PendingQuery query;
  query.window = window;
  query.replyTo = replyTo;
  waiting.push_back(&query);
  DWORD_PTR answered;
  const bool sent =
      SendBounded(window, MSG_NAME_QUERY, reinterpret_cast<WPARAM>(replyTo), which, answered);
  // Queries end in the order they began, but a stray one must never stay.
  waiting.erase(std::remove(waiting.begin(), waiting.end(), &query), waiting.end());
  // A hung or refusing peer counts as no answer, even if it sent a name.
  if (!sent || answered == 0) return false;
  name.assign(query.answer.c_str());  // the sender's terminating NUL is not part of the name
  return true;
}

void TakeAnswer(HWND sender, std::string text) {
  // A window answers every query that asks it with the same name, so its
  // text is the answer to each of them, the outer ones too.
  bool asked = false;
  for (PendingQuery* query : waiting) {
    if (query->window != sender) continue;
    asked = true;
    if (!query->answered) fill(*query, text);
  }
  if (asked) return;
  PendingQuery* innermost = innermostUnanswered();
  if (innermost == nullptr) return;
  // Peers need not name their window (nothing in the wire rules makes the
  // receiver read wParam); some hand back the query's own wParam, ours.
  const DWORD senderProcess = sender != nullptr ? processOf(sender) : 0;
  if (senderProcess == 0 || sender == innermost->replyTo) {
    fill(*innermost, text);
    return;
  }
  // A host may answer from another of its windows. A window of a process
  // that no waiting query asks is a third party: its text would take the
  // place of the answer and send the event to a peer of another name.
  for (auto at = waiting.rbegin(); at != waiting.rend(); ++at) {
    PendingQuery& query = **at;
    if (!query.answered && processOf(query) == senderProcess) {
      fill(query, text);
      return;
    }
  }
}

}  // namespace NameQuery
