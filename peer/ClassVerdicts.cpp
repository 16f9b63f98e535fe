// ClassVerdicts: the class test and the verdicts of the peer state, sorted
// by window handle, each with the tick count of its test. Ages are
// GetTickCount differences, which stay right across its wrap.
#include "peer/ClassVerdicts.h"

#include <algorithm>
#include <cstring>

#include "peer/PeerProtocol.h"
#include "peer/PeerState.h"

namespace {

using Kind = ClassVerdict::Kind;

std::vector<ClassVerdict>& verdicts() { return ThePeerState().classVerdicts; }

ClassVerdict* find(HWND window) {
  std::vector<ClassVerdict>& all = verdicts();
  auto at = std::lower_bound(all.begin(), all.end(), window,
                             [](const ClassVerdict& v, HWND w) { return v.window < w; });
  return at != all.end() && at->window == window ? &*at : nullptr;
}

}  // namespace

namespace ClassVerdicts {

int TestClass(HWND window) {
  using PeerProtocol::kWindowClass;
  using PeerProtocol::kWindowClassLength;
  char name[kWindowClassLength + 1] = {};
  if (ThePeerSeams().getClassName(window, name, sizeof name) == 0) return 0;
  // The platform cuts longer class names to fit, so any class that begins
  // with the shared name counts as a peer.
  return std::memcmp(name, kWindowClass, kWindowClassLength) == 0 ? 1 : 0;
}

void BeginPass(const std::vector<HWND>& windows) {
  std::vector<ClassVerdict> next;
  next.reserve(windows.size());
  for (HWND window : windows) {
    const ClassVerdict* known = find(window);
    next.push_back(known != nullptr ? *known : ClassVerdict{window, Kind::Unknown, 0});
  }
  std::sort(next.begin(), next.end(),
            [](const ClassVerdict& a, const ClassVerdict& b) { return a.window < b.window; });
  verdicts().swap(next);
}

bool IsPeer(HWND window) {
  ClassVerdict* verdict = find(window);
  const DWORD now = GetTickCount();
  if (verdict != nullptr && verdict->kind != Kind::Unknown &&
      now - verdict->testedAt <= kMaxVerdictAgeMs)
    return verdict->kind == Kind::Peer;
  const bool peer = TestClass(window) != 0 && GetAncestor(window, GA_PARENT) == GetDesktopWindow();
  if (verdict != nullptr) *verdict = {window, peer ? Kind::Peer : Kind::Other, now};
  return peer;
}

}  // namespace ClassVerdicts
