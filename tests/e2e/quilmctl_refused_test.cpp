// quilmctl against a player that refuses its texts: while the player is
// held up delivering an event to peers that hang, a flood fills its inbox,
// and then every quilmctl command and listener is refused (the player
// answers 0). quilmctl says so and exits 2, instead of reporting success or
// listening to nothing.
#include <gtest/gtest.h>

#include "CtlProcess.h"
#include "HelperProcess.h"
#include "PackedCommand.h"
#include "RunningPlayer.h"
#include "TestPeer.h"

namespace {

// Each hanging peer holds the walk for the player's send timeout (5 s);
// six leave the flood and the quilmctl runs below several times what they
// need.
constexpr int kHangingPeers = 6;
constexpr size_t kFullBytes = 128;  // the longest text the player takes, with its NUL

// A command word the player does not know, padded to the longest text:
// served at once when the player is released.
std::string filler(int i) {
  std::string padding = std::to_string(i) + "-";
  while (packedCommand("quilmctl-filler", padding).size() + 1 < kFullBytes) padding += 'x';
  return packedCommand("quilmctl-filler", padding);
}

class QuilmctlRefused : public RunningPlayer {};

}  // namespace

TEST_F(QuilmctlRefused, AFullInboxIsAnErrorWithAMessage) {
  NamedEvent release("ctl-refused-release");
  HelperProcess hanging[kHangingPeers];
  for (HelperProcess& helper : hanging)
    ASSERT_TRUE(helper.start("hang refused_rx " + release.name() + " query"));
  // Made after them, so the walk (newest window first) gives rx its event
  // just before it asks the hanging peers their names.
  TestPeer rx("refused_rx");
  ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("setuniquename", "refused_rx")));
  ASSERT_TRUE(rx.sendText(target(), 3, packedCommand("execute", "C:\\quilm-missing\\hold.txt")));
  ASSERT_TRUE(pumpUntil([&] { return rx.messages().size() == 1; }, 4000))
      << "the walk did not reach the hanging peers in time";
  LRESULT result = 1;
  for (int i = 0; result == 1 && i < 10000; ++i)
    ASSERT_TRUE(rx.sendText(target(), 3, filler(i), &result)) << i;
  ASSERT_EQ(result, 0) << "the inbox did not fill";

  const std::string refusedListener =
      "quilmctl: Quilm Player refused quilmctl's listener: it is busy (its inbox is full); try "
      "again\n";
  struct Case {
    const char* args;
    std::string err;
  };
  const Case cases[] = {
      {"send setuniquename x", refusedListener},
      {"listen", refusedListener},
      {"--no-subscribe send setuniquename x",
       "quilmctl: Quilm Player refused the command setuniquename: it is busy (its inbox is full); "
       "try again\n"},
      {"--no-subscribe play",
       "quilmctl: Quilm Player refused the command play: it is busy (its inbox is full); try "
       "again\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    CtlProcess ctl;
    ASSERT_TRUE(ctl.start(c.args));
    ASSERT_TRUE(ctl.finish());
    EXPECT_EQ(ctl.result().exitCode, 2u);
    EXPECT_EQ(ctl.result().out, "");
    EXPECT_EQ(ctl.result().err, c.err);
  }
  // The inbox was full all along: what was seen is the refusal.
  ASSERT_TRUE(rx.sendText(target(), 3, filler(-1), &result));
  EXPECT_EQ(result, 0) << "the player was released before quilmctl ran";

  release.set();
  for (HelperProcess& helper : hanging) ASSERT_TRUE(helper.finish(60000));
  // Drained, it takes quilmctl's commands again.
  ProgramResult served;
  ASSERT_TRUE(pumpUntil(
      [&] {
        return runProgram("quilmctl.exe", "execute C:\\quilm-missing.txt", served) &&
               served.exitCode == 1;
      },
      60000))
      << served.err;
  EXPECT_EQ(served.out, "ExecueErrorFileNotFound\n");
}
