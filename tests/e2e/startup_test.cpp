// Start-up of the real player: single instance, also when eight start at
// once, the debug text of a refused second start, a peer window of the
// shared class that does not count, a start that waits in vain for an
// ending player and runs in its stead, and a clean "Exit".
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "PlayerProcess.h"
#include "TestPeer.h"
#include "WindowFinder.h"
#include "WireFacts.h"
#include "app/SingleInstance.h"

namespace {

// The name of the mutex that the players of a desktop share (a player of
// another desktop holds another one), as the player makes it.
std::string instanceMutexName(const char* desktop = nullptr) {
  return desktop ? SingleInstance::MutexNameFor(desktop) : SingleInstance::MutexName();
}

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
  DWORD code = kNotYetEnded;
  ASSERT_TRUE(player.exit(code));
  EXPECT_EQ(code, 0u);
}

TEST(Startup, SecondInstanceWritesDebugTextAndEndsWithZero) {
  PlayerProcess first;
  ASSERT_TRUE(first.start());
  ASSERT_NE(first.waitForWindow(), nullptr);

  DWORD code = kNotYetEnded;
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
  DWORD code = kNotYetEnded;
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

// The instance check must be one step: eight starts at once, each between
// its own test and its window, must still leave exactly one player. A
// check-then-act race is lost only now and then, so the starts are made in
// a few rounds.
TEST(Startup, EightSimultaneousStartsLeaveExactlyOnePlayer) {
  constexpr int kStarts = 8;
  constexpr int kRounds = 5;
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
      DWORD code = kNotYetEnded;
      ASSERT_TRUE(player.waitExit(code));
      EXPECT_EQ(code, 0u) << "a refused start ends with 0";
    }
    ASSERT_EQ(runningPlayers, 1);
    EXPECT_EQ(countPlayerWindows(), 1);

    ASSERT_NE(survivor->waitForWindow(0), nullptr);
    DWORD code = kNotYetEnded;
    EXPECT_TRUE(survivor->exit(code));
    EXPECT_EQ(code, 0u);
  }
}

// The last player is still ending (it holds the desktop's mutex through its
// graph's shutdown, its window already gone): a start waits for it and then
// runs, where a refusal would leave no player at all. A player of another
// desktop of the session holds another mutex and refuses no one here.
TEST(Startup, StartWaitsForThePlayerThatIsEnding) {
  struct Case {
    const char* name;
    const char* desktop;  // the holder's desktop; null: this one
    bool waits;
  };
  // clang-format off
  const Case cases[] = {
      {"held by an ending player of this desktop", nullptr, true},
      {"held by a player of another desktop", "QuilmOtherDesktop", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(pumpUntil([] { return findPlayerWindow() == nullptr; }, 30000));
    HANDLE held = CreateMutexA(nullptr, TRUE, instanceMutexName(c.desktop).c_str());
    ASSERT_NE(held, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    PlayerProcess player;
    ASSERT_TRUE(player.start());
    // While the mutex is held the waiting start shows no window (but keeps
    // running); a start that does not wait shows it at once.
    const bool shown = player.waitForWindow(c.waits ? 1500 : 20000) != nullptr;
    EXPECT_EQ(shown, !c.waits);
    EXPECT_TRUE(player.running()) << "the start was refused";
    ReleaseMutex(held);
    CloseHandle(held);
    EXPECT_NE(player.waitForWindow(), nullptr);
    DWORD code = kNotYetEnded;
    EXPECT_TRUE(player.exit(code));
    EXPECT_EQ(code, 0u);
  }
}

// The last player hangs on its way out (a graph's shutdown stuck in a
// sound driver): it holds the mutex for good and shows no window. A start
// waits for it and then runs in its stead, and of two such starts exactly
// one runs; the other ends with 0 once the first shows its window.
TEST(Startup, StartsThatWaitInVainMakeOnePlayer) {
  for (int starts : {1, 2}) {
    SCOPED_TRACE(std::to_string(starts) + " start(s)");
    ASSERT_TRUE(pumpUntil([] { return findPlayerWindow() == nullptr; }, 30000));
    HANDLE held = CreateMutexA(nullptr, TRUE, instanceMutexName().c_str());
    ASSERT_NE(held, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    PlayerProcess players[2];
    for (int i = 0; i < starts; ++i) ASSERT_TRUE(players[i].start());
    // Settled: every start either ended or shows its window.
    ASSERT_TRUE(pumpUntil(
        [&] {
          for (int i = 0; i < starts; ++i)
            if (players[i].running() && countPlayerWindows(players[i].id()) == 0) return false;
          return true;
        },
        30000));
    PlayerProcess* survivor = nullptr;
    int running = 0;
    for (int i = 0; i < starts; ++i) {
      if (players[i].running()) {
        ++running;
        survivor = &players[i];
        continue;
      }
      DWORD code = kNotYetEnded;
      ASSERT_TRUE(players[i].waitExit(code));
      EXPECT_EQ(code, 0u) << "a refused start ends with 0";
    }
    ASSERT_EQ(running, 1) << "no player, or more than one";
    EXPECT_EQ(countPlayerWindows(), 1);
    ASSERT_NE(survivor->waitForWindow(0), nullptr);
    DWORD code = kNotYetEnded;
    EXPECT_TRUE(survivor->exit(code));
    EXPECT_EQ(code, 0u);
    ReleaseMutex(held);
    CloseHandle(held);
  }
}

// A player on another desktop of the session does not keep one from
// starting on this desktop: the window check and the mutex are both per
// desktop.
TEST(Startup, PlayerOnAnotherDesktopDoesNotPreventStart) {
  ASSERT_TRUE(pumpUntil([] { return findPlayerWindow() == nullptr; }, 30000));
  HDESK other = CreateDesktopA("QuilmSecondDesktop", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  ASSERT_NE(other, nullptr);
  ChildProcess elsewhere;
  ASSERT_TRUE(elsewhere.start("QuilmPlayer.exe", "",
                              {.capture = false, .desktop = "QuilmSecondDesktop"}));
  // Up on its desktop, waiting for input in its main loop.
  EXPECT_EQ(WaitForInputIdle(elsewhere.process(), 20000), 0u);
  EXPECT_TRUE(elsewhere.running());
  PlayerProcess here;
  ASSERT_TRUE(here.start());
  EXPECT_NE(here.waitForWindow(), nullptr) << "refused by the other desktop's player";
  DWORD code = kNotYetEnded;
  EXPECT_TRUE(here.exit(code));
  EXPECT_EQ(code, 0u);
  elsewhere.kill();
  CloseDesktop(other);
}
