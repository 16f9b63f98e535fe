// makeWithHandleOf: menu cycles on the freed slot. Another process may take
// the slot between one of our destroys and the next make; the menus that
// land elsewhere meanwhile are kept until the end, so that the slot is at
// the head of the free list again once that process lets it go.
#include "HandleReuse.h"

#include <cstdint>
#include <vector>

namespace {

// The reuse count has 16 bits, so the handle comes back within some 65,536
// cycles when no one else takes the slot; the rest is room for those who do.
constexpr long kMostCycles = 300000;

std::uint32_t slotOf(std::uint32_t handle) { return handle & 0xFFFF; }

}  // namespace

HWND makeWithHandleOf(HWND gone, const std::function<HWND()>& make, std::string& failure) {
  const auto wanted = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(gone));
  std::vector<HMENU> elsewhere;
  HWND made = nullptr;
  failure.clear();
  long cycle = 0;
  for (; cycle < kMostCycles; ++cycle) {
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
  if (made == nullptr && failure.empty())
    failure = cycle == kMostCycles ? "the handle did not come back in " +
                                         std::to_string(kMostCycles) + " cycles (" +
                                         std::to_string(elsewhere.size()) + " menus elsewhere)"
                                   : "make() made no window";
  return made;
}
