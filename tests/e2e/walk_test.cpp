// The delivery walk's name queries against the real player, with peers in
// processes of their own: a peer that has the player serve a tray menu
// command while it waits for the peer's answer (a whole delivery walk runs
// inside the query), one that has the About box opened there, a peer whose
// answers name no sender window, windows that never answer, queries that
// no peer sends so (posted, or naming the player's own window) and a
// second window of the peer's process that speaks throughout. Each peer
// still gets every event meant for its name, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "EventLetters.h"
#include "HelperProcess.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WavFile.h"
#include "WireFacts.h"

namespace {

constexpr int kMenuPlay = 32901;  // the tray menu's "Play"
// The player's bound on a send to a peer.
constexpr DWORD kSendTimeoutMs = 5000;
constexpr WPARAM kMenuAbout = 303;

struct BoxSearch {
  DWORD process;
  HWND found;
};

BOOL CALLBACK findBox(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search->process && lstrcmpA(title, "About Quilm Player") == 0)
    search->found = window;
  return TRUE;
}

// The player's About box, or null.
HWND findAboutBox(DWORD player) {
  BoxSearch search{player, nullptr};
  EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class Walk : public RunningPlayer {
 protected:
  static void TearDownTestSuite() {
    RunningPlayer::TearDownTestSuite();
    removeTestMediaFolder();
  }
  void send(const std::string& word, const std::string& argument) {
    LRESULT result = 0;
    ASSERT_TRUE(sender.sendText(target(), 3, packedCommand(word, argument), &result));
    ASSERT_EQ(result, 1);
  }
  // The sentinel's event is the last: the helper ends when it has it.
  std::string receivedUpToSentinel(HelperProcess& helper) {
    send("execute", exeFolder() + "e2e_peer.exe");
    EXPECT_TRUE(helper.finish(30000));
    EXPECT_EQ(helper.result().exitCode, 0u) << helper.result().out;
    return helper.value("received");
  }
  // Sends commands; its own name is no target, so it receives nothing.
  TestPeer sender{"walk_sender"};
};

}  // namespace

// The player asks the peer its name for "MediaSucceedOpen"; the peer answers
// and, before the query returns, chooses "Play" from the tray menu, whose
// "MediaSucceedPlay" walk runs inside the query. The open event must still
// reach the peer: the nested walk's answers are not the outer query's.
TEST_F(Walk, MenuCommandInsideTheNameQueryLeavesItsAnswer) {
  struct Case {
    const char* name;
    const char* nested;    // how the peer meets the nested walk's query
    const char* received;  // its events: then "stop" and the sentinel
  };
  // clang-format off
  const Case cases[] = {
      {"refuses the nested walk's query", "refuse", "OTS"},
      {"answers it, so gets the nested event first", "answer", "POTS"},
      {"answers both queries from the nested one", "owe", "POTS"},
  };
  // clang-format on
  const std::wstring path = testMediaPath(L"walk_tone.wav");
  ASSERT_TRUE(writeWav(path, 30.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamedEvent release("walk-nest");
    HelperProcess peer;
    ASSERT_TRUE(peer.start("nest walk_rx " + release.name() + " " + std::to_string(kMenuPlay) +
                           " " + c.nested));
    send("setuniquename", "walk_rx");
    send("seteventnotify", "true");
    send("open", ansiPath(path));
    // Only a playing graph reports a stop: proof that the nested "Play" ran.
    send("stop", "");
    EXPECT_EQ(receivedUpToSentinel(peer), c.received);
    EXPECT_TRUE(sender.messages().empty());
  }
}

// Nothing in the wire rules makes a receiver read the wParam of a name
// answer, so a peer may leave it 0.
TEST_F(Walk, PeerWhoseAnswersNameNoWindowGetsItsEvents) {
  NamedEvent release("walk-anonymous");
  HelperProcess peer;
  ASSERT_TRUE(peer.start("anonymous walk_anonymous " + release.name()));
  send("setuniquename", "walk_anonymous");
  send("execute", "C:\\quilm-missing\\walk.txt");
  EXPECT_EQ(receivedUpToSentinel(peer), (std::string{kFileNotFound, kSucceeded}));
}

// A peer that, inside its answer to the player's name query, has the About
// box opened (a sent WM_COMMAND; the shell's tray callback can come so
// during a walk): the box's modal loop runs inside that query and must
// still serve commands, so the next command's event comes while it is open.
TEST_F(Walk, AboutBoxOpenedInsideANameQueryStillServesCommands) {
  TestPeer rx("walk_about");
  bool opened = false;
  rx.afterAnswer = [&](HWND asker, LPARAM which) {
    if (which != 2 || opened) return;
    opened = true;
    SendNotifyMessageA(asker, WM_COMMAND, kMenuAbout, 0);
  };
  send("setuniquename", "walk_about");
  send("execute", "C:\\quilm-missing\\walk-about-1.txt");
  HWND box = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (box = findAboutBox(player->id())) != nullptr; }, 10000));
  send("execute", "C:\\quilm-missing\\walk-about-2.txt");
  EXPECT_TRUE(pumpUntil([&] { return !rx.messages().empty(); }, 10000))
      << "no event while the box is open";
  EXPECT_TRUE(IsWindow(box));
  PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(pumpUntil([&] { return rx.messages().size() >= 2; }, 10000));
  EXPECT_EQ(lettersOf(rx), std::string(2, kFileNotFound));
  EXPECT_TRUE(pumpUntil([&] { return findAboutBox(player->id()) == nullptr; }, 10000));
}

// Three windows of one thread that never answer (the thread pumps inside
// every query, so Windows never counts it hung): the first query to one
// of them runs out the full bound, later ones to its thread are brief, so
// the target's events come at most about one bound apart.
TEST_F(Walk, WindowsThatNeverAnswerHoldEventsUpOnce) {
  constexpr DWORD kApartMs = 7000;
  NamedEvent release("walk-mute");
  HelperProcess mute;
  ASSERT_TRUE(mute.start("mute 3 " + release.name()));
  TestPeer rx("walk_mute_rx");
  send("setuniquename", "walk_mute_rx");
  for (int i = 1; i <= 3; ++i)
    send("execute", "C:\\quilm-missing\\walk-mute-" + std::to_string(i) + ".txt");
  ULONGLONG last = GetTickCount64();
  for (size_t k = 1; k <= 3; ++k) {
    EXPECT_TRUE(pumpUntil([&] { return rx.messages().size() >= k; }, kApartMs)) << "event " << k;
    const ULONGLONG now = GetTickCount64();
    std::printf("event %zu: %llu ms after the one before\n", k, now - last);
    last = now;
  }
  EXPECT_EQ(lettersOf(rx), "FFF");
  release.set();
  ASSERT_TRUE(mute.finish(30000));
  EXPECT_EQ(mute.result().exitCode, 0u) << mute.result().out;
  EXPECT_NE(mute.value("queries"), "0");
}

// A name query that is posted has no one waiting for its answer: the
// player answers none, so posts naming a window that takes long over
// every text cannot hold up the next command's event.
TEST_F(Walk, PostedNameQueriesGetNoAnswer) {
  NamedEvent release("walk-slowtext");
  HelperProcess slow;
  ASSERT_TRUE(slow.start("slowtext walk_slowtext " + release.name()));
  TestPeer rx("walk_posted");
  ASSERT_TRUE(PostMessageA(target(), WireFacts::kNameQuery, WPARAM(rx.window()), 2));
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(PostMessageA(target(), WireFacts::kNameQuery, WPARAM(slow.window()), 2));
  const ULONGLONG sent = GetTickCount64();
  send("setuniquename", "walk_posted");
  send("execute", "C:\\quilm-missing\\walk-posted.txt");
  EXPECT_TRUE(pumpUntil([&] { return !rx.messages().empty(); }, kSendTimeoutMs))
      << "the event waited behind the posted queries";
  std::printf("event %llu ms after the command\n", GetTickCount64() - sent);
  EXPECT_EQ(lettersOf(rx), std::string{kFileNotFound});
  for (const ReceivedText& text : rx.received()) EXPECT_GT(text.kind, 2u) << "a name answer";
  release.set();
  ASSERT_TRUE(slow.finish(30000));
  EXPECT_EQ(slow.value("received"), "");
}

// A query naming the player's own window would have the player answer
// itself, into the query it waits on: it gets 0 and no text, also from
// the peer that the player is asking (which then answers naming no window).
TEST_F(Walk, QueryNamingThePlayersOwnWindowGetsNothing) {
  DWORD_PTR result = 1;
  ASSERT_TRUE(SendMessageTimeoutA(target(), WireFacts::kNameQuery, WPARAM(target()), 2,
                                  SMTO_ABORTIFHUNG, 5000, &result));
  EXPECT_EQ(result, 0u);
  NamedEvent release("walk-selfask");
  HelperProcess peer;
  ASSERT_TRUE(peer.start("selfask walk_selfask " + release.name()));
  send("setuniquename", "walk_selfask");
  send("execute", "C:\\quilm-missing\\walk-selfask.txt");
  EXPECT_EQ(receivedUpToSentinel(peer), (std::string{kFileNotFound, kSucceeded}));
  EXPECT_NE(peer.value("selfasks"), "0");
  EXPECT_EQ(peer.value("selfanswers"), "0");
}

// A second window of the peer's process sends the player name texts of
// kinds 1 and 2 throughout 300 events: none of them takes the place of
// the peer's own answer, so every event arrives, in order.
TEST_F(Walk, StrayTextsOfASecondWindowOfThePeerCostNoEvent) {
  constexpr int kEvents = 300;
  NamedEvent release("walk-chatter");
  HelperProcess peer;
  ASSERT_TRUE(peer.start("chatter walk_chatter " + release.name()));
  send("setuniquename", "walk_chatter");
  for (int i = 0; i < kEvents; ++i)
    send("execute", "C:\\quilm-missing\\walk-chatter-" + std::to_string(i) + ".txt");
  send("execute", exeFolder() + "e2e_peer.exe");
  ASSERT_TRUE(peer.finish(120000));
  EXPECT_EQ(peer.result().exitCode, 0u) << peer.result().out;
  const std::string received = peer.value("received");
  EXPECT_EQ(received, std::string(kEvents, kFileNotFound) + kSucceeded);
  std::printf("%zu events of %d and the sentinel's; %s stray texts\n",
              std::count(received.begin(), received.end(), kFileNotFound), kEvents,
              peer.value("strays").c_str());
  EXPECT_NE(peer.value("strays"), "0");
}
