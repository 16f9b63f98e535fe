// CtlClock::now and CtlClock::in.
#include "CtlClock.h"

#include "runtime/TickCount.h"

namespace CtlClock {

uint64_t now() { return TickCount::Now(); }

uint64_t in(double seconds) { return now() + static_cast<uint64_t>(seconds * 1000); }

}  // namespace CtlClock
