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

#include "CtlActions.h"
#include "CtlClock.h"
#include "CtlLocks.h"
#include "CtlPrint.h"
#include "CtlSession.h"

namespace {

using CtlSession::Served;

// What the events so far say about the command.
struct Verdict {
  const CtlOptions& options;
  const CtlAction& action;
  int code = -1;  // -1 no outcome yet, else the exit code
  bool untilSeen = false;

  bool isFailure(const CtlEvent& event) const {
    if (action.failure == nullptr) return false;
    // An execute result without a name is a shell failure with no event name.
    if (!event.named) return action.success == std::string("ExecueSucceed");
    return event.name.rfind(action.failure, 0) == 0;
  }

  void take(const CtlEvent& event) {
    if (!options.until.empty() && event.named && event.name == options.until) untilSeen = true;
    if (code >= 0) return;
    if (action.success && event.named && event.name == action.success) code = kExitSuccess;
    if (isFailure(event)) code = kExitFailureEvent;
  }
};

std::string secondsOf(uint64_t ms) { return Seconds(static_cast<double>(ms) / 1000); }

}  // namespace

int RunCommand(const CtlOptions& options) {
  const CtlAction& action = *options.entry;
  CtlTurn turn;
  if (action.success && options.waitTurn && !turn.take()) return Report("stopped", kExitStopped);
  if (!CtlSession::open(options.name)) return Report("could not create the peer window");
  const CtlSession::Found found = CtlSession::findPlayer();
  HWND player = found.player;
  if (!player) {
    CtlSession::close();
    if (found.denied) return ReportFailure(CtlSend::Explain(CtlSend::Delivery::Denied, ""));
    return Report("Quilm Player is not running");
  }
  if (options.subscribe) {
    const CtlSend::Delivery subscribed = CtlSession::subscribe(player, options.name);
    if (subscribed != CtlSend::Delivery::Taken) {
      CtlSession::close();
      return ReportFailure(CtlSend::Explain(subscribed, "quilmctl's listener"));
    }
  }

  Verdict verdict{options, action};
  const uint64_t sent = CtlClock::now();
  const CtlSend::Delivery delivery =
      CtlSession::sendCommand(player, options.word, options.argument);
  if (delivery != CtlSend::Delivery::Taken) {
    if (options.subscribe) CtlSession::unsubscribe(player, options.name);
    CtlSession::close();
    return ReportFailure(CtlSend::Explain(delivery, "the command " + options.word));
  }
  CtlSession::acceptedNow();
  auto print = [&](const CtlEvent& event) {
    PrintEvent(event, sent, options);
    verdict.take(event);
  };
  const uint64_t waitMs = static_cast<uint64_t>(options.waitSeconds * 1000);
  const bool until = !options.until.empty();

  std::string message;
  int code = kExitSuccess;
  Served served = Served::Done;
  if (action.success) {
    served = CtlSession::serve([&](const CtlEvent& e) { return print(e), verdict.code >= 0; },
                               sent + waitMs);
    if (served == Served::TimeUp) {
      code = kExitNoOutcome;
      message = "no answer to " + options.word + " within " + Seconds(options.waitSeconds);
      if (action.silence) message += std::string(": ") + action.silence;
    } else if (verdict.code == kExitFailureEvent) {
      code = kExitFailureEvent;
      message = options.word + " failed";
    }
  }
  turn.release();
  if (served == Served::Done && code == kExitSuccess && until) {
    // A wait given says how long the whole command may take.
    const uint64_t untilMs = options.waitGiven ? waitMs : kUntilWaitSeconds * 1000;
    const uint64_t deadline = options.waitGiven ? sent + waitMs : CtlClock::now() + untilMs;
    if (!verdict.untilSeen)
      served = CtlSession::serve(
          [&](const CtlEvent& e) {
            print(e);
            return verdict.untilSeen || verdict.code == kExitFailureEvent;
          },
          deadline);
    if (served == Served::TimeUp) {
      code = kExitNoOutcome;
      message = options.until + " did not arrive within " + secondsOf(untilMs);
    } else if (verdict.code == kExitFailureEvent) {
      code = kExitFailureEvent;
      message = options.word + " failed";
    } else if (served == Served::Done) {
      served = CtlSession::serve([&](const CtlEvent& e) { return print(e), false; },
                                 CtlClock::in(CtlSession::kAfterUntilSeconds));
      if (served == Served::TimeUp) served = Served::Done;
    }
  } else if (served == Served::Done && !action.success) {
    // close and send: whatever comes back within the wait is shown.
    served = CtlSession::serve([&](const CtlEvent& e) { return print(e), false; }, sent + waitMs);
    if (served == Served::TimeUp) served = Served::Done;
  }

  if (options.subscribe) CtlSession::unsubscribe(player, options.name);
  CtlSession::close();
  if (served == Served::Stopped) return Report("stopped", kExitStopped);
  if (!message.empty()) return Report(message, code);
  return code;
}
