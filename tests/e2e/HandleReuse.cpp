// makeWithHandleOf: menu cycles on the freed slot. Another process may take
// the slot between one of our destroys and the next make; the menus that
// land elsewhere meanwhile are kept until the end, so that the slot is at
// the head of the free list again once that process lets it go.
#include "HandleReuse.h"

#include <cstdint>
#include <vector>

namespace {

// The reuse count has 16 bits, so the handle comes back within some 65,534
// cycles when no one else takes the slot; the rest is room for those who do.
constexpr long kMostCycles = 300000;

// A handle is the slot's index in its low 16 bits and the slot's reuse
// count in its high ones; the count runs from 1 to 0xFFFE and starts again.
constexpr std::uint32_t kLastCount = 0xFFFE;

std::uint32_t slotOf(std::uint32_t handle) { return handle & 0xFFFF; }

// The cycles take seconds, and a thread that has not looked at its queue
// for 5 s counts as hung: the player's sends to our windows, which abort
// on a hung receiver, would then fail at once. So it looks every so often
// (which also serves any message sent to us meanwhile).
constexpr long kCyclesPerLook = 512;

void lookAtQueue() {
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// The handle that the slot's owner before the one with this handle had.
std::uint32_t handleBefore(std::uint32_t handle) {
  const std::uint32_t count = handle >> 16;
  return (count > 1 ? count - 1 : kLastCount) << 16 | slotOf(handle);
}

}  // namespace

HWND makeWithHandleOf(HWND gone, const std::function<HWND()>& make, std::string& failure) {
  const auto wanted = handleBefore(static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(gone)));
  std::vector<HMENU> elsewhere;
  HWND made = nullptr;
  failure.clear();
  long cycle = 0;
  for (; cycle < kMostCycles; ++cycle) {
    if (cycle % kCyclesPerLook == 0) lookAtQueue();
    HMENU menu = CreateMenu();
    if (menu == nullptr) {
      failure = "CreateMenu failed after " + std::to_string(cycle) + " cycles, error " +
                std::to_string(GetLastError());
      break;
    }
    const auto got = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(menu));
    if (got == wanted) {
      DestroyMenu(menu);
      made = make();
      break;
    }
    if (slotOf(got) == slotOf(wanted))
      DestroyMenu(menu);
    else
      elsewhere.push_back(menu);
  }
  for (HMENU menu : elsewhere) DestroyMenu(menu);
  lookAtQueue();
  if (made != nullptr && made != gone)
    failure = "another owner took the slot between the last menu and the window";
  if (made == nullptr && failure.empty())
    failure = cycle == kMostCycles
                  ? "the handle did not come back in " + std::to_string(kMostCycles) + " cycles (" +
                        std::to_string(elsewhere.size()) + " menus elsewhere)"
                  : "make() made no window";
  return made;
}
