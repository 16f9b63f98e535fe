// TickCount::Now and TickCount::Widen. kernel32's GetTickCount64 is looked
// up at run time, so that no exe imports it and Windows XP loads them.
#include "runtime/TickCount.h"

namespace TickCount {

namespace {

using TickCount64Function = ULONGLONG(WINAPI*)();

// Resolved on first use; resolving twice from two threads is harmless, and
// a plain atomic avoids a guarded static, whose lock may itself wait.
std::atomic<TickCount64Function> systemTickCount64{nullptr};
std::atomic<bool> lookedUp{false};
std::atomic<ULONGLONG> widened{0};

TickCount64Function SystemTickCount64() {
  if (!lookedUp.load(std::memory_order_acquire)) {
    FARPROC found = GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64");
    systemTickCount64.store(reinterpret_cast<TickCount64Function>(reinterpret_cast<void*>(found)),
                            std::memory_order_relaxed);
    lookedUp.store(true, std::memory_order_release);
  }
  return systemTickCount64.load(std::memory_order_relaxed);
}

}  // namespace

ULONGLONG Widen(std::atomic<ULONGLONG>& seen, DWORD now) {
  ULONGLONG last = seen.load(std::memory_order_relaxed);
  for (;;) {
    if (last == 0) {
      if (seen.compare_exchange_weak(last, now)) return now;
      continue;
    }
    // The step from the last widened reading, modulo 2^32: a wrap of the
    // 32-bit count is just a small forward step.
    const LONG step = static_cast<LONG>(now - static_cast<DWORD>(last));
    if (step <= 0) return last - static_cast<ULONGLONG>(-static_cast<LONGLONG>(step));
    const ULONGLONG next = last + static_cast<ULONGLONG>(step);
    if (seen.compare_exchange_weak(last, next)) return next;
  }
}

ULONGLONG WINAPI Now() {
  if (TickCount64Function system = SystemTickCount64()) return system();
  return Widen(widened, GetTickCount());
}

}  // namespace TickCount
