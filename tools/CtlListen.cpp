// The "listening" line on stderr comes after the subscription has reached
// the player's queue, so a script that waits for it before sending commands
// cannot lose their events. With --no-subscribe quilmctl only answers name
// queries under its name, so it can watch what the player tells a Quilm
// window of that name without changing the player's settings; it then
// needs no running player either. When the reader of its output goes away
// (a pipe into a search that stops at the first match), it ends too, as a
// pipeline's programs do.
#include "CtlListen.h"

#include <string>

#include "ConsoleStop.h"
#include "CtlPrint.h"
#include "CtlSession.h"
#include "runtime/TickCount.h"

int Listen(const CtlOptions& options) {
  HWND player = CtlSession::findPlayer();
  if (options.subscribe && !player) return Report("Quilm Player is not running");
  ConsoleStop::install();
  if (!CtlSession::open(options.name)) return Report("could not create the peer window");
  if (options.subscribe) CtlSession::subscribe(player, options.name);
  Report("listening as " + options.name + "; Ctrl-C ends", kExitSuccess);

  const ULONGLONG start = TickCount::Now();
  size_t seen = 0;
  bool untilSeen = false;
  auto takeNew = [&] {
    const auto& events = CtlSession::events();
    for (; seen < events.size(); ++seen) {
      PrintEvent(events[seen], start, options);
      if (!options.until.empty() && events[seen].named && events[seen].name == options.until)
        untilSeen = true;
    }
    return untilSeen || OutputLost();
  };
  const ULONGLONG deadline =
      options.waitGiven ? CtlSession::deadlineIn(options.waitSeconds) : CtlSession::kNoDeadline;
  if (CtlSession::serveUntil(takeNew, deadline) && !OutputLost())
    CtlSession::serveUntil([&] { return takeNew(), false; },
                           CtlSession::deadlineIn(CtlSession::kAfterUntilSeconds));
  takeNew();
  CtlSession::close();

  if (ConsoleStop::requested()) return Report("stopped", kExitSuccess);
  if (OutputLost()) return kExitSuccess;  // the reader had what it wanted
  if (!options.until.empty() && !untilSeen)
    return Report(options.until + " did not arrive within " + Seconds(options.waitSeconds));
  return kExitSuccess;
}
