// The bound on the player's waiting texts, as a peer sees it: while the
// player is held up delivering an event to a peer that hangs, a sender that
// floods it gets 0 for every text past the bound, and once released the
// player serves every text it took, in order, and then serves as before.
#include <gtest/gtest.h>

#include <cstdio>

#include "EventLetters.h"
#include "HelperProcess.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"

namespace {

// The player keeps at most 256 KiB of waiting texts (and 4,096 texts):
// 2,048 of the longest it accepts, 128 bytes with the NUL.
constexpr size_t kFullBytes = 128;
constexpr int kFullTextsTaken = 256 * 1024 / kFullBytes;
constexpr int kPastTheBound = 64;

// "execute" of a missing file, padded to exactly 127 bytes of packed text.
std::string fullSizeCommand(int i) {
  std::string path = "C:\\quilm-missing\\bound-" + std::to_string(i) + "-";
  while (packedCommand("execute", path + ".txt").size() + 1 < kFullBytes) path += 'x';
  return packedCommand("execute", path + ".txt");
}

class InboxBound : public RunningPlayer {};

}  // namespace

TEST_F(InboxBound, FloodPastTheBoundIsRefusedAndEverythingTakenIsServed) {
  // Two peers that hang in the name query: the walk waits for each in
  // turn, up to the player's send timeout, which leaves the flood below
  // several times the time it needs.
  NamedEvent release("bound-release");
  HelperProcess hanging[2];
  for (HelperProcess& helper : hanging)
    ASSERT_TRUE(helper.start("hang bound_rx " + release.name() + " query"));
  // Made after them, so the walk (newest window first) gives rx its event
  // just before it asks the hanging peers their names.
  TestPeer rx("bound_rx");
  ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("setuniquename", "bound_rx")));
  ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("execute", "C:\\quilm-missing\\hold.txt")));
  ASSERT_TRUE(pumpUntil([&] { return lettersOf(rx).size() == 1; }, 4000))
      << "the walk did not reach the hanging peers in time";

  const ULONGLONG floodStart = GetTickCount64();
  std::string results;
  for (int i = 0; i < kFullTextsTaken + kPastTheBound; ++i) {
    const std::string text = fullSizeCommand(i);
    ASSERT_EQ(text.size() + 1, kFullBytes);
    LRESULT result = -1;
    ASSERT_TRUE(rx.sendText(target(), 3, text, &result)) << i;
    results += result == 1 ? '1' : result == 0 ? '0' : '?';
  }
  std::printf("flood of %d texts sent in %llu ms\n", kFullTextsTaken + kPastTheBound,
              GetTickCount64() - floodStart);
  EXPECT_EQ(results, std::string(kFullTextsTaken, '1') + std::string(kPastTheBound, '0'));

  release.set();
  // The hold's event, one for every text taken, and none for the refused.
  const size_t expected = 1 + kFullTextsTaken;
  EXPECT_TRUE(pumpUntil([&] { return lettersOf(rx).size() >= expected; }, 60000))
      << lettersOf(rx).size() << " of " << expected;
  EXPECT_EQ(lettersOf(rx), std::string(expected, kFileNotFound));

  // Drained, it takes and serves texts as before.
  LRESULT result = -1;
  ASSERT_TRUE(rx.sendText(target(), 3, fullSizeCommand(-1), &result));
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(pumpUntil([&] { return lettersOf(rx).size() > expected; }, 10000));
  EXPECT_EQ(lettersOf(rx), std::string(expected + 1, kFileNotFound));
  for (HelperProcess& helper : hanging) {
    ASSERT_TRUE(helper.finish(30000));
    EXPECT_EQ(helper.result().exitCode, 0u) << helper.result().out;
  }
}
