// Start-up of the real player: single instance, also when four start at
// once, the debug text of a refused second start, a peer window of the
// shared class that does not count, and a clean "Exit".
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "PlayerProcess.h"
#include "TestPeer.h"
#include "WindowFinder.h"
#include "WireFacts.h"

namespace {

// Player windows, of one process or of all (0; FindWindowA names only one
// of several).
int countPlayerWindows(DWORD process = 0) {
  return static_cast<int>(
      findWindows(
          {.cls = WireFacts::kPeerClass, .title = WireFacts::kPlayerTitle, .process = process})
          .size());
}

}  // namespace

TEST(Startup, QuilmWindowWithAnotherTitleDoesNotPreventStart) {
  TestPeer quilm("some_quilm_window", "Quilm Main");
  PlayerProcess player;
  ASSERT_TRUE(player.start());
  ASSERT_NE(player.waitForWindow(), nullptr);
  DWORD code = 1234;
  ASSERT_TRUE(player.exit(code));
  EXPECT_EQ(code, 0u);
}

TEST(Startup, SecondInstanceWritesDebugTextAndEndsWithZero) {
  PlayerProcess first;
  ASSERT_TRUE(first.start());
  ASSERT_NE(first.waitForWindow(), nullptr);

  DWORD code = 1234;
  std::vector<std::string> texts;
  ASSERT_TRUE(runCollectingDebugText("QuilmPlayer.exe", code, texts));
  EXPECT_EQ(code, 0u);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Could not initialize application\n"),
            texts.end());
  EXPECT_EQ(countPlayerWindows(), 1);
  EXPECT_TRUE(first.running());

  ASSERT_TRUE(first.exit(code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(findPlayerWindow(), nullptr);
}

TEST(Startup, FirstStartWritesNoFailureText) {
  DWORD code = 1234;
  std::vector<std::string> texts;
  PlayerProcess player;
  // Started as a debuggee it keeps running; end it from here once it is up.
  std::thread closer([] {
    HWND window = nullptr;
    pumpUntil([&] { return (window = findPlayerWindow()) != nullptr; }, 20000, 20);
    if (window) PostMessageA(window, WM_COMMAND, WireFacts::kExitCommand, 0);
  });
  ASSERT_TRUE(runCollectingDebugText("QuilmPlayer.exe", code, texts));
  closer.join();
  EXPECT_EQ(code, 0u);
  for (const auto& text : texts) EXPECT_EQ(text.find("Could not"), std::string::npos) << text;
}

// The instance check must be one step: four starts at once, each between
// its own test and its window, must still leave exactly one player. A
// check-then-act race is lost only now and then, so the starts are made in
// a few rounds.
TEST(Startup, FourSimultaneousStartsLeaveExactlyOnePlayer) {
  constexpr int kStarts = 4;
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(pumpUntil([] { return findPlayerWindow() == nullptr; }, 30000));
    PlayerProcess players[kStarts];  // what is left running at the end is killed
    for (PlayerProcess& player : players) ASSERT_TRUE(player.start());

    // Settled: every start either ended or shows its window.
    ASSERT_TRUE(pumpUntil(
        [&] {
          return std::all_of(std::begin(players), std::end(players), [](const PlayerProcess& p) {
            return !p.running() || countPlayerWindows(p.id()) > 0;
          });
        },
        30000));
    PlayerProcess* survivor = nullptr;
    int runningPlayers = 0;
    for (PlayerProcess& player : players) {
      if (player.running()) {
        ++runningPlayers;
        survivor = &player;
        continue;
      }
      DWORD code = 1234;
      ASSERT_TRUE(player.waitExit(code));
      EXPECT_EQ(code, 0u) << "a refused start ends with 0";
    }
    ASSERT_EQ(runningPlayers, 1);
    EXPECT_EQ(countPlayerWindows(), 1);

    ASSERT_NE(survivor->waitForWindow(0), nullptr);
    DWORD code = 1234;
    EXPECT_TRUE(survivor->exit(code));
    EXPECT_EQ(code, 0u);
  }
}
