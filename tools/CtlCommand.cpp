// The verdict is read from the events in arrival order: the first success
// or failure event of the command settles it. With --until the wait goes on
// to that event, and half a second more for what the player reports
// together with it (the stop that follows "MediaComplete").
#include "CtlCommand.h"

#include <cstdio>
#include <cstring>

#include "CtlPrint.h"
#include "CtlSession.h"
#include "peer/EventNames.h"
#include "peer/PeerProtocol.h"
#include "runtime/TickCount.h"

namespace {

struct Outcome {
  const char* success;  // the event that ends the command well
  const char* failure;  // the prefix of the events that report its failure
};

// The event that answers each action; close and send have none (send stays
// "sent is done" whatever word it carries).
bool outcomeOf(const std::string& action, Outcome& outcome) {
  using namespace EventName;
  static const struct {
    const char* action;
    Outcome outcome;
  } kOutcomes[] = {
      {"open", {kMediaSucceedOpen, kMediaFailurePrefix}},
      {"play", {kMediaSucceedPlay, kMediaFailurePrefix}},
      {"pause", {kMediaSucceedPause, kMediaFailurePrefix}},
      {"stop", {kMediaSucceedStop, kMediaFailurePrefix}},
      {"execute", {kExecueSucceed, kExecueErrorPrefix}},
  };
  for (const auto& entry : kOutcomes)
    if (action == entry.action) return outcome = entry.outcome, true;
  return false;
}

// What the events so far say about the command.
struct Verdict {
  const CtlOptions& options;
  Outcome outcome{};
  bool hasOutcome = false;
  int code = -1;  // -1 still listening, else the exit code
  bool untilSeen = false;

  bool isFailure(const CtlEvent& event) const {
    if (!hasOutcome) return false;
    // An execute result without a name is a shell failure with no event name.
    if (!event.named) return std::strcmp(outcome.failure, EventName::kExecueErrorPrefix) == 0;
    return event.name.rfind(outcome.failure, 0) == 0;
  }

  // Takes one event into account.
  void take(const CtlEvent& event) {
    if (!options.until.empty() && event.named && event.name == options.until) untilSeen = true;
    if (code < 0 && hasOutcome && event.named && event.name == outcome.success) code = kExitSuccess;
    if (code < 0 && isFailure(event)) code = kExitFailureEvent;
  }

  // True when listening can stop.
  bool settled() const {
    if (code == kExitFailureEvent) return true;
    if (!options.until.empty()) return untilSeen;
    return code == kExitSuccess;
  }
};

}  // namespace

int RunCommand(const CtlOptions& options) {
  HWND player = CtlSession::findPlayer();
  if (!player) return Report("Quilm Player is not running");
  if (CtlSession::packCommand(options.word, options.argument).size() + 1 >
      PeerProtocol::kMaxSendBytes)
    return Report("the command is too long: a packed text must fit in " +
                  std::to_string(PeerProtocol::kMaxSendBytes - 1) + " bytes");
  if (!CtlSession::open(options.name)) return Report("could not create the peer window");
  if (options.subscribe) CtlSession::subscribe(player, options.name);

  Verdict verdict{options};
  verdict.hasOutcome = outcomeOf(options.action, verdict.outcome);
  const ULONGLONG sent = TickCount::Now();
  CtlSession::sendCommand(player, options.word, options.argument);

  size_t seen = 0;
  auto takeNew = [&] {
    const auto& events = CtlSession::events();
    for (; seen < events.size(); ++seen) {
      PrintEvent(events[seen], sent, options);
      verdict.take(events[seen]);
    }
    return verdict.settled();
  };
  const bool settled =
      CtlSession::serveUntil(takeNew, sent + static_cast<ULONGLONG>(options.waitSeconds * 1000));
  if (settled && !options.until.empty())
    CtlSession::serveUntil([&] { return takeNew(), false; },
                           CtlSession::deadlineIn(CtlSession::kAfterUntilSeconds));
  takeNew();
  CtlSession::close();

  if (verdict.code == kExitFailureEvent) return Report(options.word + " failed", kExitFailureEvent);
  if (!options.until.empty() && !verdict.untilSeen)
    return Report(options.until + " did not arrive within " + Seconds(options.waitSeconds));
  if (verdict.hasOutcome && verdict.code != kExitSuccess)
    return Report("no answer to " + options.word + " within " + Seconds(options.waitSeconds));
  return kExitSuccess;
}
