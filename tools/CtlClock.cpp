// CtlClock: one running total of tick-count differences; the unsigned
// subtraction gives the right step across the wrap.
#include "CtlClock.h"

#include <windows.h>

namespace {

bool started = false;
DWORD lastTick = 0;
uint64_t total = 0;

}  // namespace

namespace CtlClock {

uint64_t now() {
  const DWORD tick = GetTickCount();
  if (started) total += ticksBetween(lastTick, tick);
  started = true;
  lastTick = tick;
  return total;
}

uint64_t in(double seconds) { return now() + static_cast<uint64_t>(seconds * 1000); }

}  // namespace CtlClock
