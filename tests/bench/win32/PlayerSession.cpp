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
  queriesAtSend_ = BenchPeer::queries();
  return BenchPeer::sendText(receiver_, window_, packedCommand(word, argument));
}

bool PlayerSession::waitEvents(int count, DWORD timeoutMs) {
  return Bench::serveUntil([&] { return BenchPeer::received() >= count; }, timeoutMs);
}

bool PlayerSession::waitForEvent(const std::string& name, DWORD timeoutMs) {
  return Bench::serveUntil([&] { return BenchPeer::lastText() == packedEvent(name); }, timeoutMs);
}

bool PlayerSession::executeMissing() {
  const int before = BenchPeer::received();
  return send("execute", "C:\\quilm-missing\\bench.txt") && waitEvents(before + 1);
}

bool PlayerSession::awaitFree(DWORD timeoutMs) {
  // The walk that delivers the event asks every peer window once; once the
  // last of ours was asked, what is left of it (the class tests of other
  // windows) makes no send, so the sent query below is taken back in the
  // main loop. (Only in the round with the floor's window, asked after
  // ours, may the query be taken inside that last send.) The player
  // answers no posted query: a post has no one waiting for the answer.
  const int walked = queriesAtSend_ + BenchPeer::windows();
  if (!Bench::serveUntil([&] { return BenchPeer::queries() >= walked; }, timeoutMs)) return false;
  const int before = BenchPeer::answers();
  DWORD_PTR answered = 0;
  return SendMessageTimeoutA(window_, Bench::kNameQuery, reinterpret_cast<WPARAM>(receiver_),
                             Bench::kUniqueName, SMTO_ABORTIFHUNG, timeoutMs, &answered) &&
         answered != 0 && BenchPeer::answers() > before;
}
