// Texts and the commands posted to the player's window are handled in the
// order they came, also when they queue up behind a delivery walk that a
// slow peer holds: a peer's "pause", then the menu's Stop, then the peer's
// "play" leave the media playing, from its start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLetters.h"
#include "HelperProcess.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "TestPeer.h"
#include "WavFile.h"

namespace {

constexpr WPARAM kMenuStop = 32900;
using Events = std::vector<std::string>;

class InboxOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = player_.startAlone();
    ASSERT_NE(window_, nullptr) << "no player of our own (is another one still running?)";
  }
  void TearDown() override {
    DWORD code = kNotYetEnded;
    EXPECT_TRUE(player_.exit(code));
    EXPECT_EQ(code, 0u);
  }
  static void TearDownTestSuite() { removeTestMediaFolder(); }

  void send(TestPeer& peer, const std::string& word, const std::string& argument) {
    LRESULT result = 0;
    ASSERT_TRUE(peer.sendText(window_, 3, packedCommand(word, argument), &result));
    ASSERT_EQ(result, 1);
  }
  // Waits for count messages in all; gives them.
  static Events waitEvents(const TestPeer& peer, size_t count, DWORD timeoutMs = 10000) {
    pumpUntil([&] { return peer.messages().size() >= count; }, timeoutMs);
    return peer.messages();
  }

  PlayerProcess player_;
  HWND window_ = nullptr;
};

}  // namespace

TEST_F(InboxOrder, PauseMenuStopPlayBehindAHeldWalkComeInArrivalOrder) {
  TestPeer rx("order_rx");
  send(rx, "setuniquename", "order_rx");
  send(rx, "seteventnotify", "true");
  // Long enough to outlast the hold, short enough to end within the test.
  const std::wstring path = testMediaPath(L"order_tone.wav");
  ASSERT_TRUE(writeWav(path, 2.0));
  send(rx, "open", ansiPath(path));
  send(rx, "play", "");
  ASSERT_EQ(waitEvents(rx, 2),
            (Events{packedEvent("MediaSucceedOpen"), packedEvent("MediaSucceedPlay")}));
  rx.clear();

  // A peer that hangs in the name query until released: a walk gives rx,
  // its last target, the event first and then waits for this peer.
  NamedEvent release("order-release");
  HelperProcess slow;
  ASSERT_TRUE(slow.start("hang order_rx " + release.name() + " query"));
  send(rx, "execute", "C:\\quilm-missing\\hold.txt");
  ASSERT_EQ(waitEvents(rx, 1), Events{packedEvent("ExecueErrorFileNotFound")});
  rx.clear();
  send(rx, "pause", "");
  ASSERT_TRUE(PostMessageA(window_, WM_COMMAND, kMenuStop, 0));
  send(rx, "play", "");
  release.set();

  // Played again from its start after the stop, the media ends and is
  // stopped; served as pause, play, stop it would end stopped and say no more.
  const Events expected{packedEvent("MediaSucceedPause"), packedEvent("MediaSucceedStop"),
                        packedEvent("MediaSucceedPlay"), packedEvent("MediaComplete"),
                        packedEvent("MediaSucceedStop")};
  EXPECT_EQ(waitEvents(rx, expected.size(), 20000), expected);
  ASSERT_TRUE(slow.finish(30000));
  EXPECT_EQ(slow.result().exitCode, 0u) << slow.result().out;
}
