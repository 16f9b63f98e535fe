// The widening of the 32-bit tick count that stands in for GetTickCount64
// on Windows XP: a run of readings, across the wrap and with a reading that
// another thread overtook, and each reading's widened value.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

#include "runtime/TickCount.h"

namespace {

TEST(TickCount, WidenCountsOnAcrossTheWrap) {
  struct Reading {
    const char* name;
    DWORD now;
    ULONGLONG widened;
  };
  const Reading readings[] = {
      {"the first reading is taken as it is", 0xFFFFF000u, 0xFFFFF000ull},
      {"a step forward", 0xFFFFFF00u, 0xFFFFFF00ull},
      {"the same count again", 0xFFFFFF00u, 0xFFFFFF00ull},
      {"the count wraps to 0x10", 0x10u, 0x100000010ull},
      {"a reading another thread overtook stays below, no false wrap", 0x8u, 0x100000008ull},
      {"the overtaken reading did not move the clock", 0x20u, 0x100000020ull},
      {"a step of almost 24.8 days", 0x20u + 0x7FFFFFF0u, 0x100000020ull + 0x7FFFFFF0u},
      {"the second wrap", 0x5u, 0x200000005ull},
  };
  std::atomic<ULONGLONG> seen{0};
  for (const Reading& r : readings) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(TickCount::Widen(seen, r.now), r.widened);
  }
}

TEST(TickCount, NowNeverRunsBackwards) {
  ULONGLONG last = TickCount::Now();
  EXPECT_GT(last, 0u);
  for (int i = 0; i < 1000; ++i) {
    const ULONGLONG now = TickCount::Now();
    ASSERT_GE(now, last);
    last = now;
  }
}

}  // namespace
