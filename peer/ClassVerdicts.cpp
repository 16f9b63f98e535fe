// ClassVerdicts: a vector sorted by window handle. A handle that the system
// gives to a new window after the old one is destroyed carries a new reuse
// count, so the same value comes back only after that slot's count has gone
// all the way round; a verdict survives only while every pass sees its
// window, so that would have to happen between two walks.
#include "peer/ClassVerdicts.h"

#include <algorithm>
#include <cstdint>

#include "peer/PeerLink.h"

namespace {

enum class Verdict : std::int8_t { Unknown, Peer, Other };

struct Entry {
  HWND window;
  Verdict verdict;
};

std::vector<Entry> verdicts;  // sorted by window

bool byWindow(const Entry& entry, HWND window) { return entry.window < window; }

Entry* find(HWND window) {
  auto at = std::lower_bound(verdicts.begin(), verdicts.end(), window, byWindow);
  return at != verdicts.end() && at->window == window ? &*at : nullptr;
}

}  // namespace

namespace ClassVerdicts {

void beginPass(const std::vector<HWND>& windows) {
  std::vector<Entry> next;
  next.reserve(windows.size());
  for (HWND window : windows) {
    const Entry* known = find(window);
    next.push_back({window, known != nullptr ? known->verdict : Verdict::Unknown});
  }
  std::sort(next.begin(), next.end(),
            [](const Entry& a, const Entry& b) { return a.window < b.window; });
  verdicts.swap(next);
}

bool isPeer(HWND window) {
  Entry* entry = find(window);
  if (entry != nullptr && entry->verdict != Verdict::Unknown)
    return entry->verdict == Verdict::Peer;
  const bool peer = PeerLink::IsPeerWindow(window) != 0;
  if (entry != nullptr) entry->verdict = peer ? Verdict::Peer : Verdict::Other;
  return peer;
}

}  // namespace ClassVerdicts
