// ClassVerdicts: the class test and a vector of verdicts sorted by window
// handle, each with the tick count of its test. Ages are GetTickCount
// differences, which stay right across its wrap.
#include "peer/ClassVerdicts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "peer/PeerProtocol.h"

namespace {

enum class Verdict : std::int8_t { Unknown, Peer, Other };

struct Entry {
  HWND window;
  Verdict verdict;
  DWORD testedAt;
};

std::vector<Entry> verdicts;  // sorted by window
ClassVerdicts::GetClassNameFn getClassName = GetClassNameA;

bool byWindow(const Entry& entry, HWND window) { return entry.window < window; }

Entry* find(HWND window) {
  auto at = std::lower_bound(verdicts.begin(), verdicts.end(), window, byWindow);
  return at != verdicts.end() && at->window == window ? &*at : nullptr;
}

}  // namespace

namespace ClassVerdicts {

int TestClass(HWND window) {
  using PeerProtocol::kWindowClass;
  using PeerProtocol::kWindowClassLength;
  char name[kWindowClassLength + 1] = {};
  if (getClassName(window, name, sizeof name) == 0) return 0;
  // The platform cuts longer class names to fit, so any class that begins
  // with the shared name counts as a peer.
  return std::memcmp(name, kWindowClass, kWindowClassLength) == 0 ? 1 : 0;
}

void SetGetClassName(GetClassNameFn fn) { getClassName = fn != nullptr ? fn : GetClassNameA; }

void BeginPass(const std::vector<HWND>& windows) {
  std::vector<Entry> next;
  next.reserve(windows.size());
  for (HWND window : windows) {
    const Entry* known = find(window);
    next.push_back(known != nullptr ? *known : Entry{window, Verdict::Unknown, 0});
  }
  std::sort(next.begin(), next.end(),
            [](const Entry& a, const Entry& b) { return a.window < b.window; });
  verdicts.swap(next);
}

bool IsPeer(HWND window) {
  Entry* entry = find(window);
  const DWORD now = GetTickCount();
  if (entry != nullptr && entry->verdict != Verdict::Unknown &&
      now - entry->testedAt <= kMaxVerdictAgeMs)
    return entry->verdict == Verdict::Peer;
  const bool peer =
      TestClass(window) != 0 && GetAncestor(window, GA_PARENT) == GetDesktopWindow();
  if (entry != nullptr) *entry = {window, peer ? Verdict::Peer : Verdict::Other, now};
  return peer;
}

}  // namespace ClassVerdicts
