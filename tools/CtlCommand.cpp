// CtlCommand: one command sent to the player and the verdict read from the
// events that answer it. A command's wait has two steps. First its own
// outcome, within --wait (default 2 s): the first success or failure event of
// the command settles it, and silence ends it as no answer, with what the
// silence means. Only then, with --until, the wait for that event: within
// what is left of an explicit --wait, else 600 s; then half a second more for
// what the player reports together with it (the stop that follows
// "MediaComplete"). A command with a success event waits for its turn
// first, and gives it back once its outcome came: the --until wait that
// may follow lets other commands drive the player (a stop from another
// console). Its outcome is the first success or failure event after the
// player took the command; another peer's command can still cause that
// event meanwhile, which no rule of the wire can tell apart.
#include "CtlCommand.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "CtlActions.h"
#include "CtlClock.h"
#include "CtlLocks.h"
#include "CtlPrint.h"
#include "CtlSession.h"
#include "peer/EventNames.h"

namespace {

using CtlSession::Served;

// How the command ends: its exit code, and what quilmctl says about it on
// stderr (nothing when empty).
struct Ending {
  int code = kExitSuccess;
  std::string message;
};

const Ending kStoppedEnding{kExitStopped, "stopped"};

Ending explained(CtlSend::Delivery delivery, const std::string& what) {
  const CtlSend::Failure failure = CtlSend::Explain(delivery, what);
  return {failure.exitCode, failure.message};
}

std::string secondsOf(uint64_t ms) { return Seconds(static_cast<double>(ms) / 1000); }

// What the events so far say about the command.
struct Verdict {
  const CtlOptions& options;
  const CtlAction& action;
  int code = -1;  // -1 no outcome yet, else the exit code
  bool untilSeen = false;

  bool isFailure(const CtlEvent& event) const {
    if (action.failure == nullptr) return false;
    // An execute result without a name is a shell failure with no event name.
    if (!event.named) return std::strcmp(action.success, EventName::kExecueSucceed) == 0;
    return event.name.rfind(action.failure, 0) == 0;
  }

  void take(const CtlEvent& event) {
    if (!options.until.empty() && event.named && event.name == options.until) untilSeen = true;
    if (code >= 0) return;
    if (action.success && event.named && event.name == action.success) code = kExitSuccess;
    if (isFailure(event)) code = kExitFailureEvent;
  }
};

// The command taken by the player and the waits for its answers. Every wait
// prints each event as it arrives and gives it to the verdict.
struct Exchange {
  const CtlOptions& options;
  const CtlAction& action = *options.entry;
  const uint64_t sent;  // when the command went
  const uint64_t waitMs = static_cast<uint64_t>(options.waitSeconds * 1000);
  Verdict verdict{options, action};

  Served wait(uint64_t deadline, const std::function<bool()>& over) {
    return CtlSession::serve(
        [&](const CtlEvent& event) {
          PrintEvent(event, sent, options);
          verdict.take(event);
          return over();
        },
        deadline);
  }

  // The first success or failure event of the command, within --wait, and
  // what silence means; nullopt when the command goes on (it succeeded, or
  // has no outcome to wait for).
  std::optional<Ending> awaitOutcome() {
    if (!action.success) return std::nullopt;
    const Served served = wait(sent + waitMs, [&] { return verdict.code >= 0; });
    if (served == Served::Stopped) return kStoppedEnding;
    if (served == Served::TimeUp) {
      std::string message =
          "no answer to " + options.word + " within " + Seconds(options.waitSeconds);
      if (action.silence) message += std::string(": ") + action.silence;
      return Ending{kExitNoOutcome, message};
    }
    if (verdict.code == kExitFailureEvent)
      return Ending{kExitFailureEvent, options.word + " failed"};
    return std::nullopt;
  }

  // --until's event (perhaps among the outcome's events already), within
  // what is left of a --wait given, else 600 s; then what the player
  // reports together with it.
  Ending awaitUntil() {
    const uint64_t untilMs =
        options.waitGiven ? waitMs : static_cast<uint64_t>(kUntilWaitSeconds * 1000);
    const uint64_t deadline = options.waitGiven ? sent + waitMs : CtlClock::now() + untilMs;
    if (!verdict.untilSeen) {
      const Served served = wait(deadline, [&] { return verdict.untilSeen; });
      if (served == Served::Stopped) return kStoppedEnding;
      if (served == Served::TimeUp)
        return {kExitNoOutcome, options.until + " did not arrive within " + secondsOf(untilMs)};
    }
    return showAnswers(CtlClock::in(CtlSession::kAfterUntilSeconds));
  }

  // Every event until the deadline; only a stop ends the wait sooner.
  Ending showAnswers(uint64_t deadline) {
    if (wait(deadline, [] { return false; }) == Served::Stopped) return kStoppedEnding;
    return {};
  }
};

// Sends the command, then waits step by step: its own outcome (after which
// the turn is given back), then --until's event, or for close and send
// whatever comes back within the wait.
Ending exchange(const CtlOptions& options, HWND player, CtlTurn& turn) {
  const uint64_t sent = CtlClock::now();
  const CtlSend::Delivery delivery =
      CtlSession::sendCommand(player, options.word, options.argument);
  if (delivery != CtlSend::Delivery::Taken)
    return explained(delivery, "the command " + options.word);
  CtlSession::acceptedNow();
  Exchange command{options, *options.entry, sent};

  const std::optional<Ending> outcome = command.awaitOutcome();
  turn.release();
  if (outcome) return *outcome;
  if (!options.until.empty()) return command.awaitUntil();
  if (!command.action.success) return command.showAnswers(sent + command.waitMs);
  return {};
}

// Finds the player, adds our listener for the exchange and removes it after.
Ending withPlayer(const CtlOptions& options, CtlTurn& turn) {
  const CtlSession::Found found = CtlSession::findPlayer();
  if (!found.player) {
    if (found.denied) return explained(CtlSend::Delivery::Denied, "");
    return {kExitNoOutcome, "Quilm Player is not running"};
  }
  if (options.subscribe) {
    const CtlSend::Delivery subscribed = CtlSession::subscribe(found.player, options.name);
    if (subscribed != CtlSend::Delivery::Taken) return explained(subscribed, "quilmctl's listener");
  }
  const Ending ending = exchange(options, found.player, turn);
  if (options.subscribe) CtlSession::unsubscribe(found.player, options.name);
  return ending;
}

}  // namespace

int RunCommand(const CtlOptions& options) {
  CtlTurn turn;
  if (options.entry->success && options.waitTurn && !turn.take())
    return Report("stopped", kExitStopped);
  if (!CtlSession::open(options.name)) return Report("could not create the peer window");
  const Ending ending = withPlayer(options, turn);
  CtlSession::close();
  return ending.message.empty() ? ending.code : Report(ending.message, ending.code);
}
