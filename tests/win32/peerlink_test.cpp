// PeerLink against real windows in this process: the class test, the send
// limits, and delivery by unique name, including a peer that hangs.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "PlayerEndWindow.h"
#include "TestPeer.h"
#include "TestWindow.h"
#include "WireFacts.h"
#include "peer/PeerLink.h"
#include "peer/PeerProtocol.h"

namespace {

int otherQueries = 0;
LRESULT CALLBACK otherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PeerProtocol::MSG_NAME_QUERY) ++otherQueries;
  return DefWindowProcA(window, message, wParam, lParam);
}

class PeerLinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    own = makeWindow(WireFacts::kPeerClass, playerEndProc);
    PeerLink::Register(own, WireFacts::kPlayerTitle, WireFacts::kPlayerUniqueName, nullptr);
  }
  static HWND own;
};
HWND PeerLinkTest::own = nullptr;

}  // namespace

TEST_F(PeerLinkTest, ClassTest) {
  struct Case {
    const char* cls;
    int peer;
  };
  const Case cases[] = {
      {"Vek_Quilm_0012", 1},  // longer names beginning with the shared name
      {"Vek_Quilm_001X_long", 1},
      {"Vek_Quilm_00", 0},  // the first 12 characters only
      {"STATICX", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    HWND window = makeWindow(c.cls, DefWindowProcA);
    EXPECT_EQ(PeerLink::IsPeerWindow(window), c.peer);
    DestroyWindow(window);
  }
  EXPECT_EQ(PeerLink::IsPeerWindow(nullptr), 0);
}

TEST_F(PeerLinkTest, SendTextLimits) {
  TestPeer peer("limits");
  struct Case {
    size_t length;
    int result;
  };
  // 126 text bytes and the NUL is the most that every receiver accepts.
  const Case cases[] = {{0, 0}, {1, 1}, {126, 1}, {127, 0}, {128, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    peer.clear();
    EXPECT_EQ(PeerLink::SendText(peer.window(), 3, std::string(c.length, 'a')), c.result);
    if (c.result) {
      ASSERT_EQ(peer.received().size(), 1u);
      EXPECT_EQ(peer.received()[0].bytes, std::string(c.length, 'a') + '\0');
      EXPECT_EQ(peer.received()[0].sender, own);
    } else {
      EXPECT_TRUE(peer.received().empty());
    }
  }
}

TEST_F(PeerLinkTest, SendTextReportsAFailedSend) {
  HWND gone = makeWindow(WireFacts::kPeerClass, DefWindowProcA);
  DestroyWindow(gone);
  EXPECT_EQ(PeerLink::SendText(gone, 3, "to nobody"), 0);
}

TEST_F(PeerLinkTest, ReceivedNameKeepsItsNulAndStillCompares) {
  TestPeer peer("abc");
  std::string name;
  ASSERT_TRUE(PeerLink::QueryName(peer.window(), 2, name));
  EXPECT_EQ(name, "abc");
}

TEST_F(PeerLinkTest, DeliveryByUniqueName) {
  TestPeer first("target"), second("target"), wrongCase("Target"), other("someone_else");
  TestPeer refusing("target");
  refusing.answerQueries = false;
  HWND foreign = makeWindow("QuilmTestOther", otherProc);
  playerEndQueries = otherQueries = 0;

  PeerLink::SendToUniqueNames("hello", {"target"});

  EXPECT_EQ(first.messages(), std::vector<std::string>{"hello"});
  EXPECT_EQ(second.messages(), std::vector<std::string>{"hello"});
  EXPECT_TRUE(wrongCase.messages().empty());
  EXPECT_TRUE(other.messages().empty());
  EXPECT_TRUE(refusing.messages().empty());
  EXPECT_EQ(refusing.queriesSeen, 1);
  EXPECT_EQ(playerEndQueries, 0);
  EXPECT_EQ(otherQueries, 0);
  DestroyWindow(foreign);
}

TEST_F(PeerLinkTest, HungPeerIsSkippedAfterTheTimeout) {
  std::atomic<HWND> hungWindow{nullptr};
  std::atomic<bool> done{false};
  // A peer on another thread that sleeps far longer than the send timeout.
  std::thread hung([&] {
    TestPeer peer("target");
    peer.hangOnQueryMs = 10000;
    hungWindow = peer.window();
    pumpUntil([&] { return done.load(); }, 60000);
  });
  ASSERT_TRUE(pumpUntil([&] { return hungWindow.load() != nullptr; }, 5000));
  TestPeer healthy("target");

  const ULONGLONG before = GetTickCount64();
  PeerLink::SendToUniqueNames("after the hang", {"target"});
  const ULONGLONG spent = GetTickCount64() - before;

  EXPECT_EQ(healthy.messages(), std::vector<std::string>{"after the hang"});
  // Bounded by the 5 s timeout, not by the 10 s the peer sleeps.
  EXPECT_LT(spent, 9000u);
  done = true;
  // The hung thread's late answer needs this thread to pump before it can end.
  std::atomic<bool> joined{false};
  std::thread joiner([&] {
    hung.join();
    joined = true;
  });
  pumpUntil([&] { return joined.load(); }, 30000);
  joiner.join();
}
