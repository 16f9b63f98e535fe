// The received-text path in this process, with a window routed as the
// player's: the wake-up whose post is refused, the bound on waiting texts,
// and the wake-up per text that keeps texts in their place among the other
// messages posted to the window.
// Posts are refused through PeerLink's post seam, since Wine never refuses one.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PackedCommand.h"
#include "PlayerEndWindow.h"
#include "TestPeer.h"
#include "TestWindow.h"
#include "WireFacts.h"
#include "peer/PeerLink.h"
#include "peer/PeerMessage.h"
#include "peer/PeerProtocol.h"
#include "value/Value.h"

namespace {

using PeerProtocol::MSG_PEER_TEXT;

// What the command callback saw: the argument of each "say" command.
std::vector<std::string> served;
// Runs inside the callback, after the text was recorded.
std::function<void(const std::string&)> duringCommand;

int recordCommand(Value&, Value& argument) {
  const std::string text = argument.type == ValueType::Str ? argument.toText() : "<not a say>";
  served.push_back(text);
  if (duringCommand) duringCommand(text);
  return 0;
}

// The post seam: refuses while `refusing`, otherwise posts for real.
bool refusing = false;
int postsTried = 0;
BOOL WINAPI scriptedPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ++postsTried;
  if (refusing) return FALSE;
  return PostMessageA(window, message, wParam, lParam);
}

// A post seam that notes whether the sender had been released when the
// wake-up was posted.
DWORD sendFlagsAtPost = 0;
BOOL WINAPI notingPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  sendFlagsAtPost = InSendMessageEx(nullptr);
  return PostMessageA(window, message, wParam, lParam);
}

std::string sayCommand(const std::string& text) { return packedCommand("say", text); }

class PeerInbox : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    own = makeWindow("QuilmInboxTest", playerEndProc);
    PeerLink::Register(own, WireFacts::kPlayerTitle, WireFacts::kPlayerUniqueName, recordCommand);
    ThePeerSeams().post = scriptedPost;
  }
  static void TearDownTestSuite() {
    ResetPeerSeams();
    DestroyWindow(own);
  }
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  // No text waits, no wake-up is queued, the seam posts.
  static void reset() {
    std::string text;
    while (PeerLink::TakeText(text)) {
    }
    MSG message;
    while (PeekMessageA(&message, own, MSG_PEER_TEXT, MSG_PEER_TEXT, PM_REMOVE))
      PeerLink::SignalConsumed();
    refusing = false;
    postsTried = 0;
    served.clear();
    duringCommand = nullptr;
  }
  // Sends bytes as a peer does; the window is ours, so the call is direct.
  static LRESULT arrive(const std::string& bytes) {
    LRESULT result = -1;
    EXPECT_TRUE(
        sender().sendCopyData(own, 3, bytes.data(), static_cast<DWORD>(bytes.size()), &result));
    return result;
  }
  static LRESULT arriveSay(const std::string& text) {
    const std::string packed = sayCommand(text);
    return arrive(std::string(packed.c_str(), packed.size() + 1));
  }
  static bool wakeUpQueued() {
    MSG message;
    return PeekMessageA(&message, own, MSG_PEER_TEXT, MSG_PEER_TEXT, PM_NOREMOVE) != 0;
  }
  // Dispatches the oldest queued wake-up, as a message loop would.
  static bool dispatchOneWakeUp() {
    MSG message;
    if (!PeekMessageA(&message, own, MSG_PEER_TEXT, MSG_PEER_TEXT, PM_REMOVE)) return false;
    DispatchMessageA(&message);
    return true;
  }
  // Dispatches our queued wake-ups, as a message loop would.
  static void dispatchWakeUps() {
    MSG message;
    while (PeekMessageA(&message, own, MSG_PEER_TEXT, MSG_PEER_TEXT, PM_REMOVE))
      DispatchMessageA(&message);
  }
  static TestPeer& sender() {
    static TestPeer peer("inbox_sender");
    return peer;
  }
  static HWND own;
};
HWND PeerInbox::own = nullptr;

}  // namespace

// A refused post leaves the text waiting and unsignalled: the next arrival
// posts again, for it and for itself, and the wake-ups serve all in order.
TEST_F(PeerInbox, RefusedWakeUpIsPostedAgainByTheNextArrival) {
  struct Step {
    const char* name;
    bool refuse;       // the seam refuses the post
    int postsTried;    // posts tried so far
    bool unsignalled;  // texts wait with no wake-up queued
  };
  // clang-format off
  const Step steps[] = {
      {"first, its post refused",         true,  1, true},
      {"second, posts for both",          false, 3, false},
      {"third, its own wake-up",          false, 4, false},
  };
  // clang-format on
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    refusing = s.refuse;
    EXPECT_EQ(arriveSay(s.name), 1);  // taken, whatever became of the post
    EXPECT_EQ(postsTried, s.postsTried);
    EXPECT_EQ(PeerLink::TextsWaitUnsignalled(), s.unsignalled);
    EXPECT_EQ(wakeUpQueued(), !s.unsignalled);
  }
  dispatchWakeUps();
  EXPECT_EQ(served,
            (std::vector<std::string>{"first, its post refused", "second, posts for both",
                                      "third, its own wake-up"}));
  EXPECT_EQ(PeerLink::WaitingTexts(), 0u);
}

// The wake-up is queued before the sender is released: whatever the sender
// posts once its send has returned (a tray command, say) comes after its text.
TEST_F(PeerInbox, WakeUpIsQueuedBeforeTheSenderIsReleased) {
  ThePeerSeams().post = notingPost;
  sendFlagsAtPost = 0;
  const std::string packed = sayCommand("from another thread");
  std::atomic<bool> sent{false};
  std::thread other([&] {
    COPYDATASTRUCT data{3, static_cast<DWORD>(packed.size() + 1),
                        const_cast<char*>(packed.c_str())};
    SendMessageA(own, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    sent = true;
  });
  EXPECT_TRUE(pumpUntil([&] { return sent.load(); }, 5000));
  other.join();
  ThePeerSeams().post = scriptedPost;
  EXPECT_NE(sendFlagsAtPost & ISMEX_SEND, 0u) << "the wake-up was posted inside the send";
  EXPECT_EQ(sendFlagsAtPost & ISMEX_REPLIED, 0u) << "the sender was released before the post";
}

// The bound counts texts and their bytes (a sender's NUL included). A text
// past it gets 0 and is not kept; what was taken before stays, in order.
TEST_F(PeerInbox, BoundRefusesTheExcessAndKeepsEverythingTaken) {
  struct Case {
    const char* name;
    size_t fillCount;
    size_t fillSize;
    size_t probeSize;
    LRESULT probe;
  };
  constexpr size_t kTexts = PeerLink::kMaxWaitingTexts;
  constexpr size_t kFull = 128;  // the largest text accepted
  constexpr size_t kFullTexts = PeerLink::kMaxWaitingBytes / kFull;
  // 127-byte texts leave 16 bytes of the byte bound free.
  constexpr size_t kOddTexts = PeerLink::kMaxWaitingBytes / 127;
  static_assert(PeerLink::kMaxWaitingBytes - kOddTexts * 127 == 16);
  // clang-format off
  const Case cases[] = {
      {"count: one below the bound",    kTexts - 1,    16,   16,  1},
      {"count: at the bound",           kTexts,        16,   16,  0},
      {"count: at the bound, empty",    kTexts,        16,   0,   0},
      {"bytes: one full text free",     kFullTexts - 1, kFull, kFull, 1},
      {"bytes: at the bound",           kFullTexts,    kFull, 1,   0},
      {"bytes: at the bound, empty",    kFullTexts,    kFull, 0,   1},
      {"bytes: 16 free, 16 fit",        kOddTexts,     127,  16,  1},
      {"bytes: 16 free, 17 do not",     kOddTexts,     127,  17,  0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    std::vector<std::string> sent;
    for (size_t i = 0; i < c.fillCount; ++i) {
      std::string bytes = std::to_string(i);
      bytes.resize(c.fillSize, '.');
      ASSERT_EQ(arrive(bytes), 1) << i;
      sent.push_back(bytes);
    }
    const std::string probe(c.probeSize, 'p');
    EXPECT_EQ(arrive(probe), c.probe);
    if (c.probe == 1) sent.push_back(probe);
    ASSERT_EQ(PeerLink::WaitingTexts(), sent.size());
    std::vector<std::string> taken;
    std::string text;
    while (PeerLink::TakeText(text)) taken.push_back(text);
    EXPECT_TRUE(taken == sent) << "what was taken came out changed or out of order";
    // Drained, the same text is taken again.
    EXPECT_EQ(arrive(std::string(c.fillSize, 'x')), 1);
  }
}

// A wake-up serves one text, the oldest. A text that arrives while one is
// served (inside its command's sends to peers) is announced by its own
// arrival, or else by the end of the wake-up that is running; if both posts
// are refused, it waits unsignalled for the main loop.
TEST_F(PeerInbox, EachWakeUpServesOneText) {
  struct Case {
    const char* name;
    bool refuseArrival;  // the post of the text that arrives during "a"
    bool refuseEnd;      // the post at the end of the wake-up that serves "a"
  };
  // clang-format off
  const Case cases[] = {
      {"the arrival signals",                false, false},
      {"the wake-up's end signals",          true,  false},
      {"both refused: left to the main loop", true,  true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    duringCommand = [&](const std::string& text) {
      if (text != "a") return;
      refusing = c.refuseArrival;
      EXPECT_EQ(arriveSay("late"), 1);
      refusing = c.refuseEnd;
    };
    arriveSay("a");
    arriveSay("b");
    ASSERT_TRUE(dispatchOneWakeUp());
    EXPECT_EQ(served, (std::vector<std::string>{"a"}));
    EXPECT_EQ(PeerLink::WaitingTexts(), 2u);
    const bool unsignalled = c.refuseArrival && c.refuseEnd;
    EXPECT_EQ(PeerLink::TextsWaitUnsignalled(), unsignalled);
    EXPECT_TRUE(wakeUpQueued());  // b's
    refusing = false;
    if (unsignalled) ServeOldestText();  // what the main loop does
    dispatchWakeUps();
    EXPECT_EQ(served, (std::vector<std::string>{"a", "b", "late"}));
    EXPECT_EQ(PeerLink::WaitingTexts(), 0u);
    EXPECT_FALSE(PeerLink::TextsWaitUnsignalled());
  }
}

// A command posted to the window between two texts is handled between
// them, even when both texts wait before any wake-up is dispatched (as
// behind a walk held by a slow peer).
TEST_F(PeerInbox, PostedCommandKeepsItsPlaceBetweenTexts) {
  arriveSay("pause");
  ASSERT_TRUE(PostMessageA(own, WM_COMMAND, 0x5151, 0));
  arriveSay("play");
  MSG message;
  std::vector<std::string> handled;
  while (PeekMessageA(&message, own, 0, 0, PM_REMOVE)) {
    const size_t before = served.size();
    DispatchMessageA(&message);
    if (message.message == WM_COMMAND) handled.push_back("command");
    for (size_t i = before; i < served.size(); ++i) handled.push_back(served[i]);
  }
  EXPECT_EQ(handled, (std::vector<std::string>{"pause", "command", "play"}));
}

// A MSG_PEER_TEXT handled inside a command (a modal loop run by the
// command, while it waits in a send) serves the next waiting text, so that
// a modal loop never stalls the commands; the outer loop goes on with what
// is left. Texts leave the queue oldest first, each once. One from another
// process, with any parameters, carries and frees nothing.
TEST_F(PeerInbox, NestedWakeUpServesTheNextTextAndForeignOnesNothing) {
  std::vector<std::string> servedWhenNested;
  duringCommand = [&](const std::string& text) {
    if (text != "outer") return;
    EXPECT_EQ(arriveSay("during"), 1);
    EXPECT_TRUE(dispatchOneWakeUp());
    servedWhenNested = served;
  };
  arriveSay("outer");
  arriveSay("next");
  arriveSay("last");
  ASSERT_TRUE(dispatchOneWakeUp());
  EXPECT_EQ(servedWhenNested, (std::vector<std::string>{"outer", "next"}));
  dispatchWakeUps();
  EXPECT_EQ(served, (std::vector<std::string>{"outer", "next", "last", "during"}));
  EXPECT_EQ(PeerLink::WaitingTexts(), 0u);

  served.clear();
  duringCommand = nullptr;
  for (WPARAM garbage : {WPARAM(0x10), WPARAM(0xDEADBEEF), WPARAM(-1)})
    EXPECT_EQ(OnPeerText(garbage, static_cast<LPARAM>(garbage)), 1);
  EXPECT_TRUE(served.empty());
  EXPECT_FALSE(wakeUpQueued());
}

// A refused wake-up is posted again from a timer on our window, which every
// message loop serves (a plain one here, as a modal loop is): the text is
// served with no further arrival and without the main loop.
TEST_F(PeerInbox, RefusedWakeUpIsRetriedFromATimer) {
  refusing = true;
  EXPECT_EQ(arriveSay("refused at first"), 1);
  EXPECT_TRUE(PeerLink::TextsWaitUnsignalled());
  EXPECT_TRUE(pumpUntil([] { return postsTried >= 3; }, 10000)) << "not retried";
  EXPECT_TRUE(served.empty());
  refusing = false;
  EXPECT_TRUE(pumpUntil([] { return !served.empty(); }, 10000));
  EXPECT_EQ(served, std::vector<std::string>{"refused at first"});
  EXPECT_FALSE(PeerLink::TextsWaitUnsignalled());
}

// The way out drops what waits and refuses what comes after; a new
// window's registration opens the inbox again.
TEST_F(PeerInbox, ClosedInboxDropsAndRefusesTexts) {
  arriveSay("waiting");
  PeerLink::CloseInbox();
  EXPECT_EQ(PeerLink::WaitingTexts(), 0u);
  EXPECT_EQ(arriveSay("after the close"), 0);
  dispatchWakeUps();
  EXPECT_TRUE(served.empty());

  HWND next = makeWindow("QuilmInboxTest", playerEndProc);
  PeerLink::Register(next, WireFacts::kPlayerTitle, WireFacts::kPlayerUniqueName, recordCommand);
  std::swap(own, next);
  EXPECT_EQ(arriveSay("to the new window"), 1);
  dispatchWakeUps();
  EXPECT_EQ(served, std::vector<std::string>{"to the new window"});
  DestroyWindow(next);
}
