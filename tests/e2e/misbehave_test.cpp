// Peers that misbehave while the player delivers an event: one hangs in its
// name query, one hangs in the event text, one ends its process between the
// answer to the name query and the text, one answers with another name. The
// well-behaved windows of the same name on both sides of it in the walk
// still get every event, the player keeps answering meanwhile, and a hung
// peer holds a delivery up by at most one send timeout.
#include <gtest/gtest.h>

#include "EventLetters.h"
#include "HelperProcess.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WireFacts.h"

namespace {

// The player's bound on every send to a peer, and what the delivery itself
// may take on top of it on a busy machine.
constexpr DWORD kSendTimeoutMs = 5000;
constexpr DWORD kWorkMarginMs = 3000;

class Misbehave : public RunningPlayer {
 protected:
};

}  // namespace

TEST_F(Misbehave, OthersStillGetTheirEvents) {
  struct Case {
    const char* name;
    const char* mode;      // the e2e_peer mode
    bool takesRelease;     // the mode waits for the release event, named after NAME
    const char* last;      // the mode's last argument, if any
    const char* received;  // what the misbehaving peer itself got, or null: not looked at
  };
  const Case cases[] = {
      {"hangs in the name query", "hang", true, " query", ""},
      {"hangs in the event text", "hang", true, " text", nullptr},
      {"ends between the query and the text", "vanish", false, "", nullptr},
      {"answers with another name", "impostor", true, " someone_else", ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Appended, not "literal" + temporary, on which gcc 12 warns falsely (-Wrestrict).
    const std::string name = std::string("misbehave_").append(std::to_string(i));
    NamedEvent release(std::string("misbehave-").append(std::to_string(i)));
    TestPeer before(name);
    HelperProcess helper;
    ASSERT_TRUE(helper.start(std::string(c.mode) + " " + name +
                             (c.takesRelease ? " " + release.name() : "") + c.last));
    TestPeer after(name);
    ASSERT_TRUE(before.sendText(player->window(), 3, packedCommand("setuniquename", name)));

    for (size_t round = 1; round <= 2; ++round) {
      const ULONGLONG sent = GetTickCount64();
      ASSERT_TRUE(before.sendText(player->window(), 3,
                                  packedCommand("execute", "C:\\quilm-missing\\" + name + ".txt")));
      // Answered even while the player waits on the misbehaving peer.
      std::string answer;
      EXPECT_TRUE(after.queryName(player->window(), 2, answer));
      EXPECT_STREQ(answer.c_str(), WireFacts::kPlayerUniqueName);
      EXPECT_TRUE(pumpUntil(
          [&] { return lettersOf(before).size() >= round && lettersOf(after).size() >= round; },
          kSendTimeoutMs + kWorkMarginMs))
          << "round " << round;
      std::printf("%s, event %zu: delivered in %llu ms\n", c.name, round, GetTickCount64() - sent);
    }
    EXPECT_EQ(lettersOf(before), "FF");
    EXPECT_EQ(lettersOf(after), "FF");

    release.set();
    ASSERT_TRUE(helper.finish(30000));
    EXPECT_EQ(helper.result().exitCode, 0u) << helper.result().out;
    if (c.received != nullptr) {
      EXPECT_EQ(helper.value("received"), c.received);
      EXPECT_NE(helper.value("queries"), "0");
    }
  }
  EXPECT_TRUE(player->running());
}
