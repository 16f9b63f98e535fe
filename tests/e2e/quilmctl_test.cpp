// quilmctl against the real player: outcomes and exit codes with options
// before or after the action, the peer list, the packed texts it shows and
// makes, in text and in JSON, and its usage messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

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
  std::string self = "\"";  // (GCC 12 warns falsely on "literal" + temporary)
  self += exeFolder() + "quilmctl.exe\"";
  // clang-format off
  const Case cases[] = {
      {"--wait 1 open C:\\no\\such\\file.wav",    1, "MediaCantOpenFile\n",       "quilmctl: open failed\n"},
      {"open C:\\no\\such\\file.wav --wait 1",    1, "MediaCantOpenFile\n",       "quilmctl: open failed\n"},
      {"execute C:\\no\\such\\file.txt --wait 1", 1, "ExecueErrorFileNotFound\n", "quilmctl: execute failed\n"},
      {"play --wait 1",                             2, "",                          "quilmctl: no answer to play within 1 s\n"},  // no media: nothing to report
      {"--wait 1 close",                            0, "",                          ""},
      {"send PLAY --wait 1",                        0, "",                          ""},
      // send's verdict is "sent", whatever word it carries.
      {"send execute C:\\no\\such\\file.txt --wait 1", 0, "ExecueErrorFileNotFound\n", ""},
      {"--wait 0.5 play --until MediaComplete",     2, "",                          "quilmctl: MediaComplete did not arrive within 0.5 s\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ProgramResult result = quilmctl(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  ProgramResult success = quilmctl("execute " + self);
  EXPECT_EQ(success.exitCode, 0u) << success.err;
  EXPECT_EQ(success.out, "ExecueSucceed\n");
}

TEST_F(Quilmctl, JsonEventsAndPeers) {
  ProgramResult event = quilmctl("execute C:\\missing.txt --json");
  EXPECT_EQ(event.exitCode, 1u);
  const auto line = nlohmann::ordered_json::parse(event.out);
  EXPECT_EQ(line.begin().key(), "event");
  EXPECT_EQ(line["event"], "ExecueErrorFileNotFound");
  EXPECT_EQ(line["packed"], "QlmPack:33Ary1Int023StrExecueErrorFileNotFound");
  EXPECT_TRUE(line["ms"].is_number_unsigned());

  TestPeer silent("json_silent", "Silent Peer");
  silent.answerQueries = false;
  ProgramResult peers = quilmctl("--json peers");
  EXPECT_EQ(peers.exitCode, 0u);
  const auto player = nlohmann::ordered_json{{"window", reinterpret_cast<std::uintptr_t>(target())},
                                             {"name", "Quilm Player"},
                                             {"uniqueName", "kesto_quilm_player"}};
  const auto unanswered =
      nlohmann::ordered_json{{"window", reinterpret_cast<std::uintptr_t>(silent.window())},
                             {"name", nullptr},
                             {"uniqueName", nullptr}};
  EXPECT_NE(peers.out.find(player.dump() + "\n"), std::string::npos) << peers.out;
  EXPECT_NE(peers.out.find(unanswered.dump() + "\n"), std::string::npos) << peers.out;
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
  char handle[16];
  std::snprintf(handle, sizeof handle, "%08X",
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(target())));
  EXPECT_NE(result.out.find(std::string(handle) + "  Quilm Player  kesto_quilm_player\n"),
            std::string::npos)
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
  // clang-format off
  const Case cases[] = {
      {"encode seteventnotify true",                         "QlmPack:37Ary1Int014Strseteventnotify1Int14Strtrue\n"},
      {"encode play",                                        "QlmPack:22Ary1Int04Strplay1Int10Str\n"},
      {"encode play --json",                                 "{\"packed\":\"QlmPack:22Ary1Int04Strplay1Int10Str\"}\n"},
      {"decode QlmPack:5Int-1234",                           "-1234\n"},
      {"decode plain",                                       "plain\n"},
      {"decode QlmPack:26Ary1Int016StrMediaSucceedPlay",     "\n| ARRAY <ID=0> <ALLOC SIZE=1> ...\n| 1 : [0] = MediaSucceedPlay  \n"},
      {"--json decode QlmPack:5Int-1234",                    "-1234\n"},
      {"decode plain --json",                                "\"plain\"\n"},
      {"decode QlmPack:3Nul --json",                         "null\n"},
      {"decode QlmPack:0Ary --json",                         "null\n"},  // an empty Array reads as Nul
      {"decode QlmPack:26Ary1Int016StrMediaSucceedPlay --json", "[{\"key\":0,\"value\":\"MediaSucceedPlay\"}]\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ProgramResult result = quilmctl(c.args);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.out, c.out);
  }
}

// Texts reach JSON as UTF-8 whatever the ANSI code page; e2e_quilmctl_cp932
// runs this under code page 932.
TEST(QuilmctlAlone, JsonTextsAreUtf8FromTheAnsiCodePage) {
  if (GetACP() != 932) GTEST_SKIP() << "needs code page 932 (LC_ALL=ja_JP.UTF-8)";
  const std::string song = "\x8b\xc8";  // 曲 in code page 932
  ProgramResult result = quilmctl("decode --json QlmPack:2Str" + song);
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_EQ(result.out, "\"\xe6\x9b\xb2\"\n");
}

TEST(QuilmctlAlone, BadUsage) {
  struct Case {
    const char* args;
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {"",                    "quilmctl: no action given (quilmctl --help tells more)\n"},
      {"frobnicate",          "quilmctl: unknown action frobnicate (quilmctl --help tells more)\n"},
      {"--bogus play",        "quilmctl: unknown option --bogus (quilmctl --help tells more)\n"},
      {"play --bogus",        "quilmctl: The following argument was not expected: --bogus (quilmctl --help tells more)\n"},
      {"open",                "quilmctl: PATH is required (quilmctl --help tells more)\n"},
      {"open a b",            "quilmctl: The following argument was not expected: b (quilmctl --help tells more)\n"},
      {"--wait",              "quilmctl: --wait: 1 required SECONDS missing (quilmctl --help tells more)\n"},
      {"--wait x play",       "quilmctl: --wait: needs a number of seconds, from 0 up to a year (quilmctl --help tells more)\n"},
      {"play --wait -1",      "quilmctl: --wait: needs a number of seconds, from 0 up to a year (quilmctl --help tells more)\n"},
      {"play --name \"\"",    "quilmctl: --name: must not be empty (quilmctl --help tells more)\n"},
      {"decode x --verbose",  "quilmctl: The following argument was not expected: --verbose (quilmctl --help tells more)\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ProgramResult result = quilmctl(c.args);
    EXPECT_EQ(result.exitCode, 2u);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(QuilmctlAlone, HelpForEachAction) {
  struct Case {
    const char* args;
    const char* usage;
    bool listsWait;
  };
  // clang-format off
  const Case cases[] = {
      {"--help",          "Usage: quilmctl [OPTIONS] ACTION\n",       true},
      {"-h",              "Usage: quilmctl [OPTIONS] ACTION\n",       true},
      {"open --help",     "Usage: quilmctl open [OPTIONS] PATH\n",    true},
      {"listen --help",   "Usage: quilmctl listen [OPTIONS]\n",       true},
      {"send --help",     "Usage: quilmctl send [OPTIONS] WORD [ARG]\n", true},
      {"decode --help",   "Usage: quilmctl decode [OPTIONS] TEXT\n",  false},
      {"--json peers -h", "Usage: quilmctl peers [OPTIONS]\n",        false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ProgramResult result = quilmctl(c.args);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find(c.usage), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("--wait SECONDS") != std::string::npos, c.listsWait) << result.out;
  }
}
