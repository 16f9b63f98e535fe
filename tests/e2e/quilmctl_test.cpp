// quilmctl against the real player: outcomes and exit codes with options
// before or after the action, the peer list, the packed texts it shows and
// makes, in text and in JSON, the paths it sends, what its silences mean,
// and the conventions scripts rely on. Its parser and JSON are tested
// in-process (win32_ctl); here each exit code is seen from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "CtlProcess.h"
#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WavFile.h"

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
  static void SetUpTestSuite() {
    RunningPlayer::SetUpTestSuite();
    tone = testMediaPath(L"ctl_tone.wav");
    ASSERT_TRUE(writeWav(tone, 0.3));
  }
  static void TearDownTestSuite() {
    RunningPlayer::TearDownTestSuite();
    removeTestMediaFolder();
  }
  static inline std::wstring tone;
};

// Runs quilmctl with the working directory set to folder.
ProgramResult quilmctlIn(const std::wstring& folder, const std::string& args) {
  wchar_t here[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, here);
  EXPECT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  ProgramResult result = quilmctl(args);
  SetCurrentDirectoryW(here);
  return result;
}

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
      {"play --wait 1",                             2, "",                          "quilmctl: no answer to play within 1 s: the player answers nothing when there is nothing to play (no media open, or it plays already)\n"},
      {"--wait 1 close",                            0, "",                          ""},
      {"send PLAY --wait 1",                        0, "",                          ""},
      // send's verdict is "sent", whatever word it carries.
      {"send execute C:\\no\\such\\file.txt --wait 1", 0, "ExecueErrorFileNotFound\n", ""},
      // --until waits only once the command's own outcome came.
      {"--wait 0.5 play --until MediaComplete",     2, "",                          "quilmctl: no answer to play within 0.5 s: the player answers nothing when there is nothing to play (no media open, or it plays already)\n"},
      {"send close x --wait 0.5 --until MediaComplete", 2, "",                      "quilmctl: MediaComplete did not arrive within 0.5 s\n"},
      {"frobnicate",                                2, "",                          "quilmctl: unknown action frobnicate (quilmctl --help tells more)\n"},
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

// Lines end in LF alone, so that `[ "$(quilmctl ...)" = MediaSucceedOpen ]`
// holds under Wine as on Windows; options go anywhere; "/" begins a path,
// "/?" alone asks for the help.
TEST(QuilmctlAlone, ScriptingConventions) {
  struct Case {
    const char* args;
    DWORD exitCode;
    const char* out;  // what stdout begins with, byte for byte
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {"--version",                 0, "quilmctl 0.10\n",                            ""},
      {"/?",                        0, "Drives Quilm Player as a Quilm window would", ""},
      {"encode play /x --json",     0, "{\"packed\":\"QlmPack:24Ary1Int04Strplay1Int12Str/x\"}\n", ""},
      {"peers --wait 1",            0, "",                                           ""},
      {"open /music/x.wav",         2, "",                                           "quilmctl: Quilm Player is not running\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ProgramResult result;
    ASSERT_TRUE(runProgram("quilmctl.exe", c.args, result));
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << result.out;
    EXPECT_EQ(result.out.find('\r'), std::string::npos);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST_F(Quilmctl, RelativePathsAreTakenFromItsOwnFolder) {
  const std::wstring folder = tone.substr(0, tone.rfind(L'\\'));
  ProgramResult result = quilmctlIn(folder, "open ctl_tone.wav");
  EXPECT_EQ(result.exitCode, 0u) << result.err;
  EXPECT_EQ(result.out, "MediaSucceedOpen\n");
  result = quilmctlIn(folder, "execute ctl_no_such_file.txt");  // the shell's search gets it as is
  EXPECT_EQ(result.out, "ExecueErrorFileNotFound\n");
}

// A path longer than a packed command allows, or one that the code page
// cannot carry, goes in its short form; when there is none, the message
// names the limit. The same limits hold for --name and for encode.
TEST_F(Quilmctl, PathsAndNamesThatDoNotFit) {
  if (GetACP() != 1252) GTEST_SKIP() << "written for code page 1252";
  const std::wstring longTone = testMediaPath(std::wstring(80, L'l') + L".wav");
  const std::wstring japanese = testMediaPath(L"\u65e5\u672c\u66f2.wav");
  ASSERT_TRUE(writeWav(longTone, 0.3));
  ASSERT_TRUE(writeWav(japanese, 0.3));
  for (const std::wstring& path : {longTone, japanese}) {
    CtlProcess ctl;
    ASSERT_TRUE(ctl.start(L"open \"" + path + L"\""));
    ASSERT_TRUE(ctl.finish());
    EXPECT_EQ(ctl.result().exitCode, 0u) << ctl.result().err;
    EXPECT_EQ(ctl.result().out, "MediaSucceedOpen\n");
    EXPECT_EQ(ctl.result().err.rfind("quilmctl: the path goes in its short form ", 0), 0u)
        << ctl.result().err;
  }
  const std::string missing = "C:\\" + std::string(100, 'm') + ".wav";
  struct Case {
    std::string args;
    std::string err;
  };
  const Case cases[] = {
      {"open " + missing,
       "quilmctl: the path is too long: open takes at most 89 bytes of path, this one has 107, "
       "and it has no short form\n"},
      {"encode play " + std::string(200, 'x'),
       "quilmctl: the argument is too long: play takes at most 89 bytes of argument, this one has "
       "200\n"},
      {"play --name " + std::string(80, 'n'),
       "quilmctl: --name is too long: a name may have at most 73 bytes, this one has 80\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ProgramResult result = quilmctl(c.args);
    EXPECT_EQ(result.exitCode, 2u);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
  CtlProcess foreign;
  ASSERT_TRUE(foreign.start(std::wstring(L"open C:\\\u65e5\\missing.wav")));
  ASSERT_TRUE(foreign.finish());
  EXPECT_EQ(foreign.result().exitCode, 2u);
  EXPECT_EQ(foreign.result().err,
            "quilmctl: the path holds characters that code page 1252 cannot carry, and it has no "
            "short form\n");
}

// When the player has nothing to do it answers nothing; quilmctl says what
// that silence means, and --until does not wait past it.
TEST_F(Quilmctl, SilenceIsExplained) {
  ASSERT_EQ(quilmctl("close").exitCode, 0u);
  ProgramResult result = quilmctl("play --until MediaComplete");
  EXPECT_EQ(result.exitCode, 2u);
  EXPECT_EQ(result.err,
            "quilmctl: no answer to play within 2 s: the player answers nothing when there is "
            "nothing to play (no media open, or it plays already)\n");
  ASSERT_EQ(quilmctl("open " + ansiPath(tone)).exitCode, 0u);
  ASSERT_EQ(quilmctl("pause").out, "MediaSucceedPause\n");
  result = quilmctl("pause --wait 0.5");
  EXPECT_EQ(result.exitCode, 2u);
  EXPECT_EQ(result.err,
            "quilmctl: no answer to pause within 0.5 s: the player answers nothing when there is "
            "nothing to pause (no media open, or it is paused already)\n");
  ASSERT_EQ(quilmctl("stop").out, "MediaSucceedStop\n");
  result = quilmctl("stop --wait 0.5");
  EXPECT_EQ(result.exitCode, 2u);
  EXPECT_NE(result.err.find("nothing to stop (no media open, or it is stopped already)"),
            std::string::npos)
      << result.err;
}
