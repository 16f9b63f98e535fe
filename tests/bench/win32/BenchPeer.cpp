// BenchPeer: each window is a TestPeer (the tests' own peer window) that
// keeps no texts, only the counts and the last text, which are shared,
// because only one thing is measured at a time.
#include "BenchPeer.h"

#include <map>
#include <memory>

#include "TestPeer.h"

namespace {

struct Peers {
  std::map<HWND, std::unique_ptr<TestPeer>> windows;
  int texts = 0;
  int names = 0;
  std::string last;
};
Peers peers;

void count(const ReceivedText& text) {
  if (text.kind == 1 || text.kind == 2) {
    ++peers.names;
  } else if (text.kind == 3 || text.kind == 4) {
    peers.last = text.bytes;
    if (!peers.last.empty() && peers.last.back() == '\0') peers.last.pop_back();
    ++peers.texts;
  }
}

}  // namespace

namespace BenchPeer {

HWND create(const std::string& uniqueName) {
  auto peer = std::make_unique<TestPeer>(
      uniqueName, uniqueName, TestPeerOptions{.answerTimeoutMs = 5000, .keepTexts = false});
  HWND window = peer->window();
  if (window == nullptr) return nullptr;
  peer->onText = count;
  peers.windows[window] = std::move(peer);
  return window;
}

void destroy(HWND window) { peers.windows.erase(window); }

int received() { return peers.texts; }
const std::string& lastText() { return peers.last; }
int answers() { return peers.names; }

int queries() {
  int seen = 0;
  for (const auto& [window, peer] : peers.windows) seen += peer->queriesSeen;
  return seen;
}
int windows() { return static_cast<int>(peers.windows.size()); }

bool sendText(HWND from, HWND target, const std::string& text) {
  const auto peer = peers.windows.find(from);
  LRESULT result = 0;
  return peer != peers.windows.end() && peer->second->sendText(target, 3, text, &result) &&
         result == 1;
}

}  // namespace BenchPeer
