// MuteWindows: TestPeers whose every name query is a script that pumps
// until released and refuses (the mode that makes them makes no other peer
// window).
#include "MuteWindows.h"

#include <memory>
#include <string>
#include <vector>

#include "HelperWindow.h"
#include "PumpUntil.h"
#include "TestPeer.h"

namespace {

struct Mute {
  HANDLE released = nullptr;
  int queries = 0;
  std::vector<std::unique_ptr<TestPeer>> windows;
};
Mute mute;

LRESULT refuseWhenReleased(HWND, LPARAM) {
  ++mute.queries;
  pumpUntil([] { return WaitForSingleObject(mute.released, 0) == WAIT_OBJECT_0; }, kLongestHangMs,
            INFINITE, mute.released);
  return 0;
}

}  // namespace

namespace MuteWindows {

bool create(int count, HANDLE release) {
  mute.released = release;
  const std::string title = "e2e-peer-" + std::to_string(GetCurrentProcessId());
  for (int i = 0; i < count; ++i) {
    const std::string name = i == 0 ? title : title + "-" + std::to_string(i);
    auto& peer = mute.windows.emplace_back(std::make_unique<TestPeer>(
        "mute", "mute", TestPeerOptions{.title = name.c_str(), .keepTexts = false}));
    if (peer->window() == nullptr) return false;
    peer->script = refuseWhenReleased;
  }
  return true;
}

int queriesSeen() { return mute.queries; }

}  // namespace MuteWindows
