// SilentWindows: the peer state's short list of the windows that let a name
// query run out its bound, each with its thread. Nothing is asked of the
// window server while the list is empty, so peers that answer cost no
// extra request.
#include "peer/SilentWindows.h"

#include <algorithm>
#include <vector>

#include "peer/PeerProtocol.h"
#include "peer/PeerState.h"

namespace {

// Oldest first; at most kMostSilent, so that a desktop of dead peers keeps
// it small (the oldest is forgotten: its thread gets the full bound again).
constexpr size_t kMostSilent = 32;

std::vector<SilentWindow>& silentWindows() { return ThePeerState().silentWindows; }

DWORD threadOf(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

auto find(std::vector<SilentWindow>& silent, HWND window) {
  return std::find_if(silent.begin(), silent.end(),
                      [window](const SilentWindow& entry) { return entry.window == window; });
}

}  // namespace

namespace SilentWindows {

UINT QueryBound(HWND window) {
  std::vector<SilentWindow>& silent = silentWindows();
  if (silent.empty()) return PeerProtocol::kSendTimeoutMs;
  const DWORD thread = threadOf(window);
  // A silent window that is gone (or whose handle went to another thread's
  // window) no longer speaks for its thread.
  std::erase_if(silent, [thread](const SilentWindow& entry) {
    return entry.thread == thread && threadOf(entry.window) != thread;
  });
  for (const SilentWindow& entry : silent)
    if (entry.thread == thread && entry.ranOutFullBound) return kShortQueryMs;
  return PeerProtocol::kSendTimeoutMs;
}

void NoteQuery(HWND window, UINT bound, bool inTime) {
  std::vector<SilentWindow>& silent = silentWindows();
  auto at = find(silent, window);
  if (inTime) {
    if (at != silent.end()) silent.erase(at);
    return;
  }
  const bool full = bound >= PeerProtocol::kSendTimeoutMs;
  if (at != silent.end()) {
    at->ranOutFullBound = at->ranOutFullBound || full;
    return;
  }
  const DWORD thread = threadOf(window);
  if (thread == 0) return;  // gone meanwhile: nothing of it will speak again
  if (silent.size() == kMostSilent) silent.erase(silent.begin());
  silent.push_back({window, thread, full});
}

bool IsSilent(HWND window) {
  if (window == nullptr) return false;
  std::vector<SilentWindow>& silent = silentWindows();
  auto at = find(silent, window);
  if (at == silent.end()) return false;
  // Its handle may belong to another thread's new window by now.
  const DWORD thread = threadOf(window);
  return thread == 0 || thread == at->thread;
}

}  // namespace SilentWindows
