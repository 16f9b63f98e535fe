// NameQuery::Ask and TakeAnswer: our name queries that wait (a stack in
// the peer state), the strength of the answer each holds, and the one rule
// that gives a name text to them.
#include "peer/NameQuery.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "peer/BoundedSend.h"
#include "peer/PeerProtocol.h"
#include "peer/PeerState.h"
#include "peer/SilentWindows.h"

using PeerProtocol::MSG_NAME_QUERY;

struct NameQuery::PendingQuery {
  // How surely a text is the queried window's answer, weakest first.
  enum class Strength { None, Anyone, SameProcess, Itself };

  HWND window = nullptr;
  HWND replyTo = nullptr;
  DWORD process = 0;  // the queried window's, looked up only when a text needs it
  Strength strength = Strength::None;
  std::string answer;
};

namespace {

using NameQuery::PendingQuery;
using Strength = PendingQuery::Strength;

std::vector<PendingQuery*>& waiting() { return ThePeerState().waitingQueries; }

DWORD processOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

DWORD processOf(PendingQuery& query) {
  if (query.process == 0) query.process = processOf(query.window);
  return query.process;
}

// The text replaces a weaker answer; of equal ones only the window's own
// replace each other, as a peer may correct itself before it returns.
void offer(PendingQuery& query, Strength strength, const std::string& text) {
  if (strength < query.strength || (strength == query.strength && strength != Strength::Itself))
    return;
  query.strength = strength;
  query.answer = text;
}

// The innermost query that a text of this strength would change, or null.
PendingQuery* innermostWeakerThan(Strength strength, DWORD process = 0) {
  std::vector<PendingQuery*>& queries = waiting();
  for (auto at = queries.rbegin(); at != queries.rend(); ++at) {
    PendingQuery& query = **at;
    if (query.strength < strength && (process == 0 || processOf(query) == process)) return &query;
  }
  return nullptr;
}

}  // namespace

namespace NameQuery {

bool Ask(HWND window, LPARAM which, std::string& name) {
  const HWND replyTo = ThePeerState().ownWindow;
  PendingQuery query;
  query.window = window;
  query.replyTo = replyTo;
  waiting().push_back(&query);
  DWORD_PTR answered;
  const UINT bound = SilentWindows::QueryBound(window);
  const bool sent = SendBounded(window, MSG_NAME_QUERY, reinterpret_cast<WPARAM>(replyTo), which,
                                answered, bound);
  // Queries end in the order they began, but a stray one must never stay.
  std::erase(waiting(), &query);
  SilentWindows::NoteQuery(window, bound, sent);
  // A hung or refusing peer counts as no answer, even if it sent a name.
  if (!sent || answered == 0) return false;
  name.assign(query.answer.c_str());  // the sender's terminating NUL is not part of the name
  return true;
}

void TakeAnswer(HWND sender, std::string text) {
  // A window answers every query that asks it with the same name, so its
  // text is the answer to each of them, the outer ones too.
  bool asked = false;
  for (PendingQuery* query : waiting()) {
    if (query->window != sender) continue;
    asked = true;
    offer(*query, Strength::Itself, text);
  }
  if (asked) return;
  // The late answer of a window we gave up on is no other window's answer.
  if (SilentWindows::IsSilent(sender)) return;
  // A host may answer from another of its windows. Peers need not name
  // their window at all (nothing in the wire rules makes the receiver read
  // wParam); some hand back the query's own wParam, ours, or name a window
  // of a helper process.
  const bool ours = !waiting().empty() && sender == waiting().back()->replyTo;
  const DWORD senderProcess = sender != nullptr && !ours ? processOf(sender) : 0;
  PendingQuery* query =
      senderProcess != 0 ? innermostWeakerThan(Strength::SameProcess, senderProcess) : nullptr;
  if (query != nullptr) {
    offer(*query, Strength::SameProcess, text);
    return;
  }
  query = innermostWeakerThan(Strength::Anyone);
  if (query != nullptr) offer(*query, Strength::Anyone, text);
}

}  // namespace NameQuery
