// Hostile input from another process: a seeded stream of more than ten
// thousand malformed WM_COPYDATA messages with well-formed commands among
// them, and foreign name-query, peer-text and menu messages with garbage
// arguments. The player must stay up, keep answering, and answer every
// well-formed command with exactly one event, in order.
#include <gtest/gtest.h>

#include "EventLetters.h"
#include "HelperProcess.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WireFacts.h"

namespace {

class Hostile : public RunningPlayer {
 protected:
  void expectAlive() {
    std::string name;
    ASSERT_TRUE(player->running());
    ASSERT_TRUE(rx.queryName(target(), 2, name));
    EXPECT_STREQ(name.c_str(), WireFacts::kPlayerUniqueName);
  }
  // An execute of a missing file still gets its one event.
  void expectCommandsServed() {
    rx.clear();
    ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("setuniquename", "hostile_rx")));
    ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("execute", "C:\\quilm-missing\\after.txt")));
    EXPECT_TRUE(pumpUntil([&] { return !rx.messages().empty(); }, 10000));
    EXPECT_EQ(lettersOf(rx), std::string(1, kFileNotFound));
  }
  TestPeer rx{"hostile_rx"};
};

}  // namespace

TEST_F(Hostile, MalformedStreamLosesAndDoublesNoCommand) {
  ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("setuniquename", "hostile_rx")));
  // Two receivers in two other processes than the sender's, so that the
  // sender's stray name texts arrive while the player asks them their names.
  NamedEvent release("hostile-release");
  HelperProcess listener;
  ASSERT_TRUE(listener.start("listen hostile_rx " + release.name()));
  HelperProcess sender;
  // 10,000 hostile messages and 1,000 well-formed commands among them.
  ASSERT_TRUE(sender.start("hostile hostile_sender 20240611 10000"));
  ASSERT_TRUE(sender.finish(150000)) << sender.result().out;
  EXPECT_EQ(sender.result().exitCode, 0u) << sender.result().out;
  const std::string expected = sender.value("expected");
  EXPECT_EQ(expected.size(), 1001u);

  EXPECT_TRUE(pumpUntil([&] { return lettersOf(rx).size() >= expected.size(); }, 30000));
  EXPECT_EQ(lettersOf(rx), expected);
  release.set();
  ASSERT_TRUE(listener.finish(30000));
  EXPECT_EQ(listener.value("received"), expected);
  // The sender's window has another name: it never gets an event.
  EXPECT_EQ(sender.value("received"), "");
  DeleteFileA(sender.value("unknown-type").c_str());
  // The stream reached the reader, not only the kind and size tests.
  EXPECT_NE(sender.value("hostile").find("failed 0"), std::string::npos) << sender.value("hostile");
  expectAlive();
  expectCommandsServed();
}

// A name text that reaches the player after the peer's answer but while its
// name query still waits, sent from a window of another thread, must not
// take the place of the answer (the first one stands): neither losing the
// peer its event nor giving the event to a peer of another name.
TEST_F(Hostile, StrayNameTextDuringTheQueryDivertsNoEvent) {
  struct Case {
    const char* name;
    const char* peerName;  // what the queried peer answers
    const char* stray;     // what arrives after the answer
    const char* received;  // what the queried peer must get
  };
  const Case cases[] = {
      {"the peer of the name still gets its events", "hostile_rx", "nobody", "FS"},
      {"a peer of another name gets none", "hostile_bystander", "hostile_rx", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rx.clear();
    NamedEvent release("stray");
    HelperProcess peer;
    ASSERT_TRUE(
        peer.start(std::string("stray ") + c.peerName + " " + release.name() + " " + c.stray));
    ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("setuniquename", "hostile_rx")));
    ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("execute", "C:\\quilm-missing\\stray.txt")));
    // The sentinel's event comes once the first event's walk is over.
    ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("execute", exeFolder() + "e2e_peer.exe")));
    EXPECT_TRUE(pumpUntil([&] { return lettersOf(rx).size() >= 2; }, 20000));
    EXPECT_EQ(lettersOf(rx), "FS");
    release.set();
    ASSERT_TRUE(peer.finish(20000));
    EXPECT_EQ(peer.value("received"), c.received);
    EXPECT_NE(peer.value("queries"), "0");
  }
}

TEST_F(Hostile, ForeignMessagesWithGarbageArguments) {
  HWND stranger =
      CreateWindowExA(0, "STATIC", "not a peer", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  const WPARAM self = reinterpret_cast<WPARAM>(target());
  const WPARAM strangerHandle = reinterpret_cast<WPARAM>(stranger);
  const WPARAM peerHandle = reinterpret_cast<WPARAM>(rx.window());
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // Menu ids the tray uses (101, 106, 303, 32900, 32901, 40001) are left out:
  // those are not foreign.
  const Case cases[] = {
      {"query, garbage asker", WireFacts::kNameQuery, 0xDEADBEEF, 2},
      {"query, no asker", WireFacts::kNameQuery, 0, 1},
      {"query, all ones", WireFacts::kNameQuery, WPARAM(-1), LPARAM(-1)},
      {"query, the player asks itself", WireFacts::kNameQuery, self, 2},
      {"query, a window of another class", WireFacts::kNameQuery, strangerHandle, 1},
      {"query, a peer with a bad lParam", WireFacts::kNameQuery, peerHandle, 0x7FFFFFFF},
      {"peer text, pointer-like", WireFacts::kPeerText, 0x10, 0x10},
      {"peer text, all ones", WireFacts::kPeerText, WPARAM(-1), LPARAM(-1)},
      {"peer text, the player's window", WireFacts::kPeerText, self, 0},
      {"menu id 0", WM_COMMAND, 0, 0},
      {"menu id 1, garbage control", WM_COMMAND, 1, LPARAM(0xDEADBEEF)},
      {"menu id 0xFFFF", WM_COMMAND, 0xFFFF, 0},
      {"accelerator 999", WM_COMMAND, MAKEWPARAM(999, 1), 0},
      {"control notice 40000", WM_COMMAND, MAKEWPARAM(40000, BN_CLICKED), LPARAM(strangerHandle)},
      {"all ones", WM_COMMAND, WPARAM(-1), LPARAM(-1)},
      {"copy data, garbage pointer", WM_COPYDATA, peerHandle, 0x1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PostMessageA(target(), c.message, c.wParam, c.lParam);
    // WM_COPYDATA with a garbage pointer cannot be sent: the system would
    // copy from it in this process. It can only be posted (and is refused).
    if (c.message != WM_COPYDATA) {
      DWORD_PTR result = 0;
      EXPECT_TRUE(SendMessageTimeoutA(target(), c.message, c.wParam, c.lParam, SMTO_ABORTIFHUNG,
                                      5000, &result));
    }
    expectAlive();
  }
  DestroyWindow(stranger);
  expectCommandsServed();
}
