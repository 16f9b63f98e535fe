// CtlClock: quilmctl's milliseconds and deadlines, on the XP-safe tick
// count that both exes share (TickCount::Now), so that no wait of quilmctl
// misjudges the 32-bit tick count's wrap.
#pragma once

#include <cstdint>

namespace CtlClock {

// Milliseconds on a clock that never runs backwards.
uint64_t now();
// The time `seconds` from now; kNever for a wait without end.
uint64_t in(double seconds);
inline constexpr uint64_t kNever = ~0ull;

}  // namespace CtlClock
