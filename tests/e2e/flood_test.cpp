// Floods: four peer processes that share one unique name send "execute"
// commands as fast as they can. Every event goes to every window of that
// name, so each of them must receive every event of all four, exactly once;
// and the player's memory must not grow with the number of commands.
#include <gtest/gtest.h>
#include <windows.h>
// psapi.h needs windows.h first.
#include <algorithm>
#include <array>
#include <memory>

#include "EventLetters.h"
#include "HelperProcess.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "ProcessFigures.h"
#include "TestPeer.h"

namespace {

constexpr int kSenders = 4;
constexpr int kCommandsEach = 500;

size_t count(const std::string& letters, char letter) {
  return static_cast<size_t>(std::count(letters.begin(), letters.end(), letter));
}

class Flood : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(player.start());
    ASSERT_NE(player.waitForWindow(), nullptr);
    ASSERT_TRUE(rx.sendText(player.window(), 3, packedCommand("setuniquename", "flood_rx")));
  }
  void TearDown() override {
    DWORD code = kNotYetEnded;
    EXPECT_TRUE(player.exit(code));
  }
  // Sends "execute" of a missing file count times, in bursts of 100 sent
  // back to back, and waits for each burst's events.
  void sendAndWait(int count) {
    for (int sent = 0; sent < count; sent += 100) {
      const size_t before = lettersOf(rx).size();
      for (int i = sent; i < sent + 100; ++i)
        ASSERT_TRUE(rx.sendText(
            player.window(), 3,
            packedCommand("execute", "C:\\quilm-missing\\burst-" + std::to_string(i) + ".txt")));
      ASSERT_TRUE(pumpUntil([&] { return lettersOf(rx).size() >= before + 100; }, 60000));
    }
  }
  // All four senders at once, each with its own window of the shared name.
  void flood() {
    rx.clear();
    NamedEvent go("flood-go");
    std::array<std::unique_ptr<HelperProcess>, kSenders> senders;
    for (auto& sender : senders) {
      sender = std::make_unique<HelperProcess>();
      ASSERT_TRUE(
          sender->start("flood flood_rx " + go.name() + " " + std::to_string(kCommandsEach)));
    }
    go.set();
    const size_t all = kSenders * kCommandsEach;
    ASSERT_TRUE(pumpUntil([&] { return lettersOf(rx).size() >= all; }, 120000))
        << lettersOf(rx).size() << " of " << all;
    // Its event comes after every flood event, to every window of the name.
    ASSERT_TRUE(
        rx.sendText(player.window(), 3, packedCommand("execute", exeFolder() + "e2e_peer.exe")));
    const std::string expected = std::string(all, kFileNotFound) + kSucceeded;
    for (auto& sender : senders) {
      ASSERT_TRUE(sender->finish(60000));
      EXPECT_EQ(sender->result().exitCode, 0u) << sender->result().out;
      EXPECT_EQ(sender->value("sent"), "500 accepted 500 refused 0 failed 0");
      const std::string received = sender->value("received");
      EXPECT_EQ(count(received, kFileNotFound), all);
      EXPECT_EQ(received, expected);
    }
    ASSERT_TRUE(pumpUntil([&] { return lettersOf(rx).size() > all; }, 20000));
    EXPECT_EQ(lettersOf(rx), expected);
  }
  PlayerProcess player;
  TestPeer rx{"flood_rx"};
};

}  // namespace

// After the first 100 commands (one burst, so a backlog of up to 100 is
// already in the heap) the one growth allowed is the flood's backlog: the
// four senders queue up to 2,000 texts while the player works through them
// (each queued text costs at most 128 bytes, its string and its queue slot:
// 160 bytes, 320 KB in all), and the heap keeps that high-water mark. A
// further 2,000 commands in bursts of 100 must then fit in what is there:
// 16 KB (four pages) allows for the heap's fragmentation, no more.
TEST_F(Flood, EveryPeerOfTheNameGetsEveryEventAndMemoryStaysFlat) {
  constexpr long long kBacklogBytes = kSenders * kCommandsEach * 160;
  constexpr long long kFragmentationBytes = 16 * 1024;
  sendAndWait(100);
  const long long afterFirst = privateBytes(player.process());
  ASSERT_GT(afterFirst, 0);
  flood();
  const long long afterFlood = privateBytes(player.process());
  sendAndWait(kSenders * kCommandsEach);
  const long long afterMore = privateBytes(player.process());
  std::printf(
      "private bytes: %lld after 100 commands, %+lld after the flood, %+lld after 2000 more\n",
      afterFirst, afterFlood - afterFirst, afterMore - afterFlood);
  EXPECT_LE(afterFlood - afterFirst, kBacklogBytes);
  EXPECT_LE(afterMore - afterFlood, kFragmentationBytes);
}

// Exit chosen from the menu while three peers flood the player: the
// process ends at once, dropping the texts that still wait, with exit
// code 0. (The deadline is generous; the time it took is printed.)
TEST_F(Flood, ExitDuringAFloodEndsAtOnce) {
  constexpr int kFlooders = 3;
  NamedEvent go("exit-go");
  std::array<std::unique_ptr<HelperProcess>, kFlooders> senders;
  for (auto& sender : senders) {
    sender = std::make_unique<HelperProcess>();
    ASSERT_TRUE(sender->start("flood flood_rx " + go.name() + " 3000"));
  }
  go.set();
  // Well into the flood: its events reach every window of the name.
  ASSERT_TRUE(pumpUntil([&] { return lettersOf(rx).size() >= 300; }, 60000));
  const DWORD began = GetTickCount();
  PostMessageA(player.window(), WM_COMMAND, 106, 0);
  DWORD code = kNotYetEnded;
  EXPECT_TRUE(player.waitExit(code, 10000)) << "still running 10 s after Exit";
  std::printf("ended %lu ms after Exit, %zu events in\n", GetTickCount() - began,
              lettersOf(rx).size());
  EXPECT_EQ(code, 0u);
}
