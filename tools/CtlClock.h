// CtlClock: quilmctl's milliseconds, from GetTickCount alone (the oldest
// Windows that quilmctl runs on lacks GetTickCount64). Only 32-bit
// differences of the tick count are added up, so the clock runs on across
// the tick count's wrap after 49.7 days, as long as it is read at least once
// in that time (every wait of quilmctl is cut into turns of an hour).
#pragma once

#include <cstdint>

namespace CtlClock {

// Milliseconds since the first call.
uint64_t now();
// The time `seconds` from now; kNever for a wait without end.
uint64_t in(double seconds);
inline constexpr uint64_t kNever = ~0ull;

// The sum of the 32-bit steps from `from` to `to`: what now() adds.
inline uint32_t ticksBetween(uint32_t from, uint32_t to) { return to - from; }

}  // namespace CtlClock
