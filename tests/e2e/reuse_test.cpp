// Reused window handles against the real player. A window's handle comes
// back as another window's once the first is gone (HandleReuse.h makes it
// happen at once); the player keeps the handle of the window that took the
// last event and its class verdicts between walks. A window of another
// class on the remembered target's handle must never be sent the name
// query, and a peer on the handle of a window judged no peer must still
// get its events once that verdict has aged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventLetters.h"
#include "HandleReuse.h"
#include "PackedCommand.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "TestWindow.h"
#include "WireFacts.h"

namespace {

// How long the player may go on trusting a class verdict, and room for two
// tick counts read in two processes.
constexpr DWORD kVerdictAgeMs = 2000;
constexpr DWORD kTickSlackMs = 500;

constexpr char kOtherClass[] = "ReuseOther";  // no peer's class

int otherClassQueries = 0;  // the name queries that reached a window of kOtherClass

LRESULT CALLBACK countQueries(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WireFacts::kNameQuery) {
    ++otherClassQueries;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct OwnedWindow {
  HWND window;
  ~OwnedWindow() {
    if (window != nullptr) DestroyWindow(window);
  }
};

BOOL CALLBACK collectWindow(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// Whether a comes before b in the desktop's window list, in the order the
// player walks it.
bool listedBefore(HWND a, HWND b) {
  std::vector<HWND> windows;
  EnumDesktopWindows(nullptr, collectWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows) {
    if (window == a) return true;
    if (window == b) return false;
  }
  return false;
}

class Reuse : public RunningPlayer {
 protected:
  void SetUp() override { otherClassQueries = 0; }
  void send(const std::string& word, const std::string& argument) {
    LRESULT result = 0;
    ASSERT_TRUE(sender.sendText(target(), 3, packedCommand(word, argument), &result));
    ASSERT_EQ(result, 1);
  }
  // Sends an "execute" of a missing file and waits until its event has made
  // receiver's count and its walk has asked the sender, which every walk
  // asks once. Walks run one after another, so every earlier walk is over.
  bool eventReaches(const TestPeer& receiver, size_t count) {
    const int asked = sender.queriesSeen;
    send("execute", "C:\\quilm-missing\\reuse.txt");
    return pumpUntil(
        [&] { return receiver.messages().size() >= count && sender.queriesSeen > asked; }, 10000);
  }
  // Sends commands; its own name is no target, so it receives nothing.
  TestPeer sender{"reuse_sender"};
};

}  // namespace

// The player asks the window that took the last event first, before its
// walk. Its handle now belongs to a window of another class, for which the
// name query means something else: that window is never sent it, on the
// first command (the remembered target) nor on later ones (the walk), and
// the name's new peer gets every event. The player trusts a class verdict
// for up to kVerdictAgeMs, so the commands wait until the last verdict on
// the handle (made at the latest when the old peer was asked) is older:
// on a machine fast enough to take the handle back within that time, the
// remembered target would otherwise be asked on a verdict the player may
// still hold.
TEST_F(Reuse, RememberedTargetsHandleOnAnotherClassIsNeverAsked) {
  auto old = std::make_unique<TestPeer>("reuse_target");
  DWORD lastAsked = 0;
  old->afterAnswer = [&](HWND, LPARAM) { lastAsked = GetTickCount(); };
  send("setuniquename", "reuse_target");
  ASSERT_TRUE(eventReaches(*old, 1));  // the player now remembers it
  const HWND handle = old->window();
  old.reset();

  std::string failure;
  OwnedWindow other{makeWithHandleOf(
      handle, [] { return makeWindow(kOtherClass, countQueries); }, failure)};
  ASSERT_EQ(other.window, handle) << failure;
  TestPeer next("reuse_target");
  ASSERT_TRUE(pumpUntil([&] { return GetTickCount() - lastAsked > kVerdictAgeMs + kTickSlackMs; },
                        kVerdictAgeMs + kTickSlackMs + 10000));

  for (size_t events = 1; events <= 3; ++events) ASSERT_TRUE(eventReaches(next, events));
  EXPECT_EQ(otherClassQueries, 0) << "the window of another class was sent the name query";
  EXPECT_EQ(lettersOf(next), std::string(3, kFileNotFound));
}

// A window of another class is judged no peer by a walk; then a new peer
// takes its handle. The walks go on seeing that handle in every list, yet
// the new peer must get the name's events within about kVerdictAgeMs: the
// commands repeat until it has one or the deadline passes. A fresh peer of
// the same name beside it shows that every walk ran.
TEST_F(Reuse, PeerOnTheHandleOfANonPeerGetsItsEvents) {
  TestPeer fresh("reuse_rx");
  OwnedWindow other{makeWindow(kOtherClass, countQueries)};
  ASSERT_NE(other.window, nullptr);
  // Asking the sender comes after the test of the other window, so that
  // walk is past the handle before the window goes.
  ASSERT_TRUE(listedBefore(other.window, sender.window()));
  send("setuniquename", "reuse_rx");
  ASSERT_TRUE(eventReaches(fresh, 1));
  const HWND handle = other.window;
  DestroyWindow(other.window);
  other.window = nullptr;

  std::unique_ptr<TestPeer> reborn;
  std::string failure;
  const HWND made = makeWithHandleOf(
      handle,
      [&] {
        reborn = std::make_unique<TestPeer>("reuse_rx");
        return reborn->window();
      },
      failure);
  ASSERT_EQ(made, handle) << failure;

  const ULONGLONG deadline = GetTickCount64() + 15000;
  size_t sent = 1;
  while (reborn->messages().empty() && GetTickCount64() < deadline) {
    ASSERT_TRUE(eventReaches(fresh, ++sent));
    pumpUntil([&] { return !reborn->messages().empty(); }, 250);
  }
  EXPECT_FALSE(reborn->messages().empty())
      << "the peer on the reused handle got none of the " << sent - 1
      << " events after it came; name queries it saw: " << reborn->queriesSeen;
  EXPECT_EQ(lettersOf(fresh), std::string(sent, kFileNotFound));
  EXPECT_EQ(lettersOf(*reborn), std::string(reborn->messages().size(), kFileNotFound));
  EXPECT_EQ(otherClassQueries, 0);
}
