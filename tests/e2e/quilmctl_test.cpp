// quilmctl against the real player: outcomes and exit codes, the peer list,
// and the packed texts it shows and makes.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"

namespace {

std::string withoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

ProgramResult quilmctl(const std::string& args) {
  ProgramResult result;
  EXPECT_TRUE(runProgram("quilmctl.exe", args, result)) << args;
  result.out = withoutCarriageReturns(result.out);
  result.err = withoutCarriageReturns(result.err);
  return result;
}

class Quilmctl : public RunningPlayer {
 protected:
};

}  // namespace

TEST_F(Quilmctl, OutcomesAndExitCodes) {
  struct Case {
    const char* args;
    DWORD exitCode;
    const char* out;
    const char* err;
  };
  const std::string self = "\"" + exeFolder() + "quilmctl.exe\"";
  const Case cases[] = {
      {"open C:\\no\\such\\file.wav", 1, "MediaCantOpenFile\n", "quilmctl: open failed\n"},
      {"execute C:\\no\\such\\file.txt", 1, "ExecueErrorFileNotFound\n",
       "quilmctl: execute failed\n"},
      {"play", 2, "", "quilmctl: no answer to play within 1 s\n"},  // no media: nothing to report
      {"close", 0, "", ""},
      {"send PLAY", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ProgramResult result = quilmctl(std::string("--wait 1 ") + c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  ProgramResult success = quilmctl("execute " + self);
  EXPECT_EQ(success.exitCode, 0u) << success.err;
  EXPECT_EQ(success.out, "ExecueSucceed\n");
}

TEST_F(Quilmctl, VerboseShowsThePackedEvent) {
  ProgramResult result = quilmctl("--verbose --name verbose_ctl execute C:\\missing.txt");
  EXPECT_EQ(result.exitCode, 1u);
  EXPECT_EQ(result.out.rfind(
                "ExecueErrorFileNotFound  QlmPack:33Ary1Int023StrExecueErrorFileNotFound  +", 0),
            0u)
      << result.out;
}

TEST_F(Quilmctl, EventsGoToItsOwnNameOnly) {
  TestPeer bystander("quilmctl_bystander");
  ProgramResult result = quilmctl("--name own_ctl execute C:\\missing.txt");
  EXPECT_EQ(result.exitCode, 1u);
  // The bystander was asked for its name (we served it during the run) and
  // got nothing.
  EXPECT_GE(bystander.queriesSeen, 1);
  EXPECT_TRUE(bystander.messages().empty());
}

TEST_F(Quilmctl, PeersListsThePlayerAndOtherWindows) {
  TestPeer other("listed_peer", "Listed Peer");
  ProgramResult result = quilmctl("peers");
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_NE(result.out.find("  Quilm Player  kesto_quilm_player\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("  Listed Peer  listed_peer\n"), std::string::npos) << result.out;
}

TEST(QuilmctlAlone, PlayerNotRunning) {
  ASSERT_EQ(findPlayerWindow(), nullptr);
  ProgramResult result = quilmctl("play");
  EXPECT_EQ(result.exitCode, 2u);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "quilmctl: Quilm Player is not running\n");
}

TEST(QuilmctlAlone, DecodeAndEncode) {
  struct Case {
    const char* args;
    const char* out;
  };
  const Case cases[] = {
      {"encode seteventnotify true", "QlmPack:37Ary1Int014Strseteventnotify1Int14Strtrue\n"},
      {"encode play", "QlmPack:22Ary1Int04Strplay1Int10Str\n"},
      {"decode QlmPack:5Int-1234", "-1234\n"},
      {"decode plain", "plain\n"},
      {"decode QlmPack:26Ary1Int016StrMediaSucceedPlay",
       "\n| ARRAY <ID=0> <ALLOC SIZE=1> ...\n| 1 : [0] = MediaSucceedPlay  \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ProgramResult result = quilmctl(c.args);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.out, c.out);
  }
}

TEST(QuilmctlAlone, BadUsage) {
  for (const char* args :
       {"", "frobnicate", "open", "open a b", "--wait", "--wait x play", "--bogus play"}) {
    SCOPED_TRACE(args);
    ProgramResult result = quilmctl(args);
    EXPECT_EQ(result.exitCode, 2u);
    EXPECT_NE(result.err.find("usage: quilmctl"), std::string::npos);
  }
  ProgramResult help = quilmctl("--help");
  EXPECT_EQ(help.exitCode, 0u);
  EXPECT_EQ(help.out.rfind("usage: quilmctl", 0), 0u);
}
