// PlayerSession. Events arrive at the receiver while this thread waits for
// them; commands are released by the player at once, so sending never waits
// for a command's work.
#include "PlayerSession.h"

#include "BenchPeer.h"
#include "PackedCommand.h"

bool PlayerSession::start() {
  if (FindWindowA(Bench::kPeerClass, Bench::kPlayerTitle) != nullptr) return false;
  if (!program_.start("QuilmPlayer.exe")) return false;
  window_ = Bench::waitForWindow(Bench::kPeerClass, Bench::kPlayerTitle);
  if (window_ == nullptr) return false;
  if (receiver_ == nullptr) receiver_ = BenchPeer::create("bench_rx");
  // The window exists before the player takes peers' texts: it is ready
  // once it answers a name query.
  const int before = BenchPeer::answers();
  const bool ready = Bench::serveUntil(
      [&] {
        DWORD_PTR answered = 0;
        return SendMessageTimeoutA(window_, Bench::kNameQuery, reinterpret_cast<WPARAM>(receiver_),
                                   Bench::kUniqueName, SMTO_ABORTIFHUNG, 5000, &answered) &&
               answered != 0 && BenchPeer::answers() > before;
      },
      30000, 1);
  return ready && send("setuniquename", "bench_rx") && send("seteventnotify", "true");
}

void PlayerSession::stop() {
  if (window_ != nullptr) program_.stop(window_, true);
  window_ = nullptr;
  // A later session's receiver takes the same unique name.
  if (receiver_ != nullptr) BenchPeer::destroy(receiver_);
  receiver_ = nullptr;
}

bool PlayerSession::send(const std::string& word, const std::string& argument) {
  return BenchPeer::sendText(receiver_, window_, packedCommand(word, argument));
}

bool PlayerSession::waitEvents(int count, DWORD timeoutMs) {
  return Bench::serveUntil([&] { return BenchPeer::received() >= count; }, timeoutMs);
}

bool PlayerSession::executeMissing() {
  const int before = BenchPeer::received();
  return send("execute", "C:\\quilm-missing\\bench.txt") && waitEvents(before + 1);
}

bool PlayerSession::awaitFree(DWORD timeoutMs) {
  // A posted query waits in the player's queue behind the texts before it,
  // while a sent one would be answered in the middle of a walk.
  const int before = BenchPeer::answers();
  return PostMessageA(window_, Bench::kNameQuery, reinterpret_cast<WPARAM>(receiver_),
                      Bench::kUniqueName) &&
         Bench::serveUntil([&] { return BenchPeer::answers() > before; }, timeoutMs);
}
