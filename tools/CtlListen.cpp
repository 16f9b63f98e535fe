// CtlListen: `quilmctl listen`, printing events until it is told to end. The
// "listening" line on stderr comes after the listener has reached the
// player's queue, so a script that waits for it before sending commands
// cannot lose their events. With --no-subscribe quilmctl only answers name
// queries under its name, so it can watch what the player tells a Quilm
// window of that name without changing anything in the player; it then needs
// no running player either. When the reader of its output goes away (a pipe
// into a search that stops at the first match), it ends too, as a pipeline's
// programs do. A listener that the player refuses (its inbox full, after a
// few tries) is an error: it would hear nothing. Only whether --until's event came is kept of the
// events, however long it listens.
#include "CtlListen.h"

#include <string>

#include "CtlClock.h"
#include "CtlPrint.h"
#include "CtlSession.h"

using CtlSession::Served;

int Listen(const CtlOptions& options) {
  if (!CtlSession::open(options.name)) return Report("could not create the peer window");
  HWND player = nullptr;
  if (options.subscribe) {
    const CtlSession::Found found = CtlSession::findPlayer();
    player = found.player;
    const CtlSend::Delivery subscribed =
        !player ? (found.denied ? CtlSend::Delivery::Denied : CtlSend::Delivery::Lost)
                : CtlSession::subscribe(player, options.name);
    if (subscribed != CtlSend::Delivery::Taken) {
      CtlSession::close();
      if (!player && !found.denied) return Report("Quilm Player is not running");
      return ReportFailure(CtlSend::Explain(subscribed, "quilmctl's listener"));
    }
  }
  Report("listening as " + options.name + "; Ctrl-C ends", kExitSuccess);

  const uint64_t start = CtlClock::now();
  bool untilSeen = false;
  auto print = [&](const CtlEvent& event) {
    PrintEvent(event, start, options);
    if (!options.until.empty() && event.named && event.name == options.until) untilSeen = true;
    return untilSeen || OutputLost();
  };
  const uint64_t deadline =
      options.waitGiven ? CtlClock::in(options.waitSeconds) : CtlClock::kNever;
  Served served = CtlSession::serve(print, deadline);
  if (served == Served::Done && !OutputLost()) {
    served = CtlSession::serve([&](const CtlEvent& event) { return print(event), OutputLost(); },
                               CtlClock::in(CtlSession::kAfterUntilSeconds));
    if (served == Served::TimeUp) served = Served::Done;
  }
  if (options.subscribe) CtlSession::unsubscribe(player, options.name);
  CtlSession::close();

  if (served == Served::Stopped) return Report("stopped", kExitStopped);
  if (OutputLost()) return kExitSuccess;  // the reader had what it wanted
  if (!options.until.empty() && !untilSeen)
    return Report(options.until + " did not arrive within " + Seconds(options.waitSeconds));
  return kExitSuccess;
}
