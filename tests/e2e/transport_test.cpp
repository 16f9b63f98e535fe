// The player's transport as a peer sees it: name queries, the WM_COPYDATA
// kinds and byte limits, and foreign messages that must not hurt it.
#include <gtest/gtest.h>

#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WireFacts.h"

namespace {

// Exchanges messages between a peer window of the test and the running player, and checks the
// result of each send along with what comes back. A name query is answered twice over: by its
// return value and by a copy-data message to the asking window, which the peer records. The
// refusal and garbage tests mostly look at the return value alone. Those that could leave the
// player damaged end with an ordinary name query, which must still succeed.
class Transport : public RunningPlayer {
 protected:
  TestPeer peer{"transport_peer"};
};

}  // namespace

TEST_F(Transport, NameQueries) {
  struct Case {
    const char* name;
    LPARAM which;
    LRESULT result;
    ULONG_PTR kind;
    std::string bytes;
  };
  // The expected bytes are built with sizeof, so the terminating zero must arrive too. An answer's
  // kind equals the lParam asked for: 2 brings the unique name as kind 2.
  const Case cases[] = {
      {"display name", 1, 1, 1,
       std::string(WireFacts::kPlayerTitle, sizeof WireFacts::kPlayerTitle)},
      {"unique name", 2, 1, 2,
       std::string(WireFacts::kPlayerUniqueName, sizeof WireFacts::kPlayerUniqueName)},
      {"other lParam", 3, 0, 0, ""},
      {"zero lParam", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The peer keeps what it received, so an earlier case's answer would break the count of one or
    // none below.
    peer.clear();
    std::string name;
    LRESULT result = -1;
    peer.queryName(target(), c.which, name, &result);
    EXPECT_EQ(result, c.result);
    if (c.result == 0) {
      EXPECT_TRUE(peer.received().empty());
    } else {
      ASSERT_EQ(peer.received().size(), 1u);
      EXPECT_EQ(peer.received()[0].kind, c.kind);
      EXPECT_EQ(peer.received()[0].bytes, c.bytes);
      EXPECT_EQ(peer.received()[0].sender, target());
    }
  }
}

TEST_F(Transport, NameQueryNamingANonPeerWindowIsRefused) {
  HWND other =
      CreateWindowExA(0, "STATIC", "not a peer", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  for (HWND asker : {other, static_cast<HWND>(nullptr), reinterpret_cast<HWND>(0x12345678)}) {
    // Starts at neither 0 nor 1, so the 0 expected below has to come from the player.
    DWORD_PTR answer = 7;
    ASSERT_TRUE(SendMessageTimeoutA(target(), WireFacts::kNameQuery,
                                    reinterpret_cast<WPARAM>(asker), 1, SMTO_ABORTIFHUNG, 5000,
                                    &answer));
    EXPECT_EQ(answer, 0u);
  }
  DestroyWindow(other);
}

TEST_F(Transport, CopyDataKindsAndSizes) {
  struct Case {
    const char* name;
    ULONG_PTR kind;
    DWORD size;
    LRESULT result;
  };
  // Each refusal differs from an accepted case in one respect: 129 bytes against 128 sets the
  // limit, and an empty kind 10 against an empty kind 3 shows that the kind is refused, not the
  // size.
  const Case cases[] = {
      {"kind 0", 0, 5, 0},        {"kind 5", 5, 5, 0},      {"kind 3", 3, 5, 1},
      {"kind 4 as 3", 4, 5, 1},   {"kind 1", 1, 5, 1},      {"kind 2", 2, 5, 1},
      {"127 bytes", 3, 127, 1},   {"128 bytes", 3, 128, 1}, {"129 bytes", 3, 129, 0},
      {"4096 bytes", 4, 4096, 0}, {"empty", 3, 0, 1},       {"kind 10", 10, 0, 0},
  };
  // As long as the largest case, so no size reads past its end.
  const std::string bytes(4096, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LRESULT result = -1;
    ASSERT_TRUE(peer.sendCopyData(target(), c.kind, bytes.data(), c.size, &result));
    EXPECT_EQ(result, c.result);
  }
  std::string name;
  EXPECT_TRUE(peer.queryName(target(), 2, name));
}

TEST_F(Transport, ForeignPeerTextMessagesAreHarmless) {
  for (WPARAM garbage : {WPARAM(0), WPARAM(0xDEADBEEF), WPARAM(0x10), WPARAM(-1)}) {
    PostMessageA(target(), WireFacts::kPeerText, garbage, garbage);
    // The send's own return is not checked; a send that fails cannot pass, since only a handled
    // message gives 1.
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(target(), WireFacts::kPeerText, garbage, 0, SMTO_ABORTIFHUNG, 5000,
                        &answer);
    EXPECT_EQ(answer, 1u);
  }
  std::string name;
  ASSERT_TRUE(peer.queryName(target(), 2, name));
  EXPECT_STREQ(name.c_str(), WireFacts::kPlayerUniqueName);
  EXPECT_TRUE(player->running());
}
