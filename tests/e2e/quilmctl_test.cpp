// quilmctl against the real player: outcomes and exit codes with options
// before or after the action, the peer list, the packed texts it shows and
// makes, in text and in JSON, the paths it sends, what its silences mean,
// and the conventions scripts rely on; that it speaks only to the window
// answering the player's unique name, that commands started together take
// turns and each sees its own outcome. Its parser and JSON are tested
// in-process (win32_ctl); here each exit code is seen from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CtlLocks.h"
#include "CtlProcess.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WavFile.h"
#include "resources/Version.h"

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
    // A file that is there but is no media.
    notMedia = testMediaPath(L"ctl_not_media.wav");
    std::ofstream(notMedia.c_str(), std::ios::binary) << "this is no sound";
  }
  static void TearDownTestSuite() {
    RunningPlayer::TearDownTestSuite();
    removeTestMediaFolder();
  }
  static inline std::wstring tone;
  static inline std::wstring notMedia;
};

constexpr char kTurnNotice[] =
    "quilmctl: another quilmctl command is running: waiting for its end (--no-wait-turn does not "
    "wait)\n";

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
    std::string args;
    DWORD exitCode;
    const char* out;
    const char* err;
  };
  std::string self = "\"";  // (GCC 12 warns falsely on "literal" + temporary)
  self += exeFolder() + "quilmctl.exe\"";
  // clang-format off
  const Case cases[] = {
      {"--wait 1 open \"" + ansiPath(notMedia) + "\"", 1, "MediaCantOpenFile\n",   "quilmctl: open failed\n"},
      {"open \"" + ansiPath(notMedia) + "\" --wait 1", 1, "MediaCantOpenFile\n",   "quilmctl: open failed\n"},
      // A file that is not there is never sent.
      {"--wait 1 open C:\\no\\such\\file.wav",    3, "",                          "quilmctl: there is no file C:\\no\\such\\file.wav (nothing was sent)\n"},
      {"send open C:\\no\\such\\file.wav",        3, "",                          "quilmctl: there is no file C:\\no\\such\\file.wav (nothing was sent)\n"},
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
  EXPECT_EQ(line["packed"], packedEvent("ExecueErrorFileNotFound"));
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
                "ExecueErrorFileNotFound  " + packedEvent("ExecueErrorFileNotFound") + "  +", 0),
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
    std::string args;
    std::string out;
  };
  const std::string play = packedCommand("play", "");
  // clang-format off
  const Case cases[] = {
      {"encode seteventnotify true",                         packedCommand("seteventnotify", "true") + "\n"},
      {"encode play",                                        play + "\n"},
      {"encode play --json",                                 "{\"packed\":\"" + play + "\"}\n"},
      {"decode QlmPack:5Int-1234",                           "-1234\n"},
      {"decode QlmPack:26Ary1Int016StrMediaSucceedPlay",     "\n| ARRAY <ID=0> <ALLOC SIZE=1> ...\n| 1 : [0] = MediaSucceedPlay  \n"},
      {"--json decode QlmPack:5Int-1234",                    "-1234\n"},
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
  // A text that is not packed shows nothing.
  for (const char* args : {"decode plain", "decode plain --json", "decode QlmPack:5Int-1234x"}) {
    SCOPED_TRACE(args);
    ProgramResult result = quilmctl(args);
    EXPECT_EQ(result.exitCode, 4u);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quilmctl: this is no packed text (one begins QlmPack: and a length)\n");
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
// "/?" asks for the help.
TEST(QuilmctlAlone, ScriptingConventions) {
  struct Case {
    const char* args;
    DWORD exitCode;
    std::string out;  // what stdout begins with, byte for byte
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {"--version",                 0, "quilmctl " QUILM_VERSION_TEXT "\n",          ""},
      {"/?",                        0, "Drives Quilm Player as a Quilm window would", ""},
      {"encode play /x --json",     0, "{\"packed\":\"" + packedCommand("play", "/x") + "\"}\n", ""},
      {"open /?",                   0, "open a media file (MediaSucceedOpen",        ""},
      {"events",                    0, "Events:\n  MediaCantPlay ",               ""},
      {"peers --wait 1",            2, "",                                           "quilmctl: Quilm Player is not running\n"},
      {"open /music/x.wav",         3, "",                                           "quilmctl: there is no file /music/x.wav (nothing was sent)\n"},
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
  // send carries open's path as open does.
  result = quilmctlIn(folder, "send open ctl_tone.wav");
  EXPECT_EQ(result.exitCode, 0u) << result.err;
  EXPECT_EQ(result.out, "MediaSucceedOpen\n");
  result = quilmctlIn(folder, "send open ctl_no_such_file.wav");
  EXPECT_EQ(result.exitCode, 3u);
  EXPECT_EQ(result.err, "quilmctl: there is no file ctl_no_such_file.wav (nothing was sent)\n");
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
  // execute leaves a missing file to the shell, so its path's limits show.
  const std::string missing = "C:\\" + std::string(100, 'm') + ".txt";
  struct Case {
    std::string args;
    std::string err;
  };
  const Case cases[] = {
      {"execute " + missing,
       "quilmctl: the path is too long: execute takes at most 86 bytes of path, this one has 107, "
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
  ASSERT_TRUE(foreign.start(std::wstring(L"execute C:\\\u65e5\\missing.txt")));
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

// A peer window titled as the player, under another unique name, is not the
// player: it gets none of quilmctl's texts, and with no player beside it
// quilmctl says that the player is not running.
TEST(QuilmctlAlone, AWindowTitledAsThePlayerIsNotThePlayer) {
  ASSERT_EQ(findPlayerWindow(), nullptr);
  TestPeer impostor("not_the_player", "Quilm Player");
  for (const char* args : {"play", "listen --wait 0", "execute C:\\missing.txt"}) {
    SCOPED_TRACE(args);
    ProgramResult result = quilmctl(args);
    EXPECT_EQ(result.exitCode, 2u);
    EXPECT_EQ(result.err, "quilmctl: Quilm Player is not running\n");
  }
  EXPECT_GE(impostor.queriesSeen, 1);
  EXPECT_TRUE(impostor.messages().empty());
}

TEST_F(Quilmctl, ItsCommandsGoToThePlayerNotToAWindowTitledAsIt) {
  TestPeer impostor("not_the_player", "Quilm Player");
  ProgramResult result = quilmctl("execute C:\\missing.txt");
  EXPECT_EQ(result.exitCode, 1u) << result.err;
  EXPECT_EQ(result.out, "ExecueErrorFileNotFound\n");
  EXPECT_TRUE(impostor.messages().empty());
}

namespace {

// A stand-in for the player, under its unique name and another title: while
// it takes each text it first sends quilmctl an outcome event of its own
// (one that arrived before quilmctl's text was taken), and only after the
// execute command was taken, the execute's answer.
class EarlyEventPlayer {
 public:
  EarlyEventPlayer() : peer_("kesto_quilm_player", "Early Event Player") {
    self = this;
    original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        peer_.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EarlyEventPlayer::proc)));
  }
  ~EarlyEventPlayer() {
    SetWindowLongPtrA(peer_.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    self = nullptr;
  }
  const TestPeer& peer() const { return peer_; }
  int earlyEventsSent = 0;

 private:
  static constexpr UINT kAnswerLater = WM_APP + 1;

  static void sendEvent(HWND to, HWND from, const std::string& name) {
    const std::string text = packedEvent(name);
    COPYDATASTRUCT data{3, static_cast<DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
    DWORD_PTR ignored;
    SendMessageTimeoutA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                        reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &ignored);
  }

  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA && reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData == 3) {
      HWND sender = reinterpret_cast<HWND>(wParam);
      sendEvent(sender, window, "ExecueSucceed");
      ++self->earlyEventsSent;
      const std::string text(
          static_cast<const char*>(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->lpData));
      if (text.find(packedStr("execute")) != std::string::npos)
        PostMessageA(window, kAnswerLater, wParam, 0);
    } else if (message == kAnswerLater) {
      sendEvent(reinterpret_cast<HWND>(wParam), window, "ExecueErrorFileNotFound");
      return 0;
    }
    return CallWindowProcA(self->original_, window, message, wParam, lParam);
  }

  static inline EarlyEventPlayer* self = nullptr;
  TestPeer peer_;
  WNDPROC original_ = nullptr;
};

}  // namespace

// The answer is the first outcome after the command was taken, never one
// that reached quilmctl before (a success here, the failure after).
TEST(QuilmctlAlone, AnEventFromBeforeTheCommandWasTakenIsNotItsOutcome) {
  ASSERT_EQ(findPlayerWindow(), nullptr);
  EarlyEventPlayer player;
  ProgramResult result = quilmctl("execute C:\\missing.txt");
  EXPECT_EQ(result.exitCode, 1u) << result.err;
  EXPECT_EQ(result.out, "ExecueErrorFileNotFound\n");
  EXPECT_EQ(result.err, "quilmctl: execute failed\n");
  // The listener, the command and the listener's removal each met one.
  EXPECT_EQ(player.earlyEventsSent, 3);
  EXPECT_EQ(player.peer().messages().size(), 3u);
}

// Every listener hears every outcome and the wire has no request ids:
// commands started together take turns, and each counts only what came
// after the player took its own command.
TEST_F(Quilmctl, TwoCommandsStartedTogetherEachGetTheirOwnOutcome) {
  const std::string good = "open \"" + ansiPath(tone) + "\"";
  const std::string bad = "open \"" + ansiPath(notMedia) + "\"";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    CtlProcess first, second;
    // Which of them goes first changes from round to round.
    const bool goodFirst = round % 2 == 0;
    ASSERT_TRUE(first.start(goodFirst ? good : bad));
    ASSERT_TRUE(second.start(goodFirst ? bad : good));
    ASSERT_TRUE(first.finish());
    ASSERT_TRUE(second.finish());
    const ProgramResult& goodRun = (goodFirst ? first : second).result();
    const ProgramResult& badRun = (goodFirst ? second : first).result();
    EXPECT_EQ(goodRun.exitCode, 0u) << goodRun.err;
    EXPECT_EQ(goodRun.out, "MediaSucceedOpen\n");
    EXPECT_EQ(badRun.exitCode, 1u) << badRun.err;
    EXPECT_EQ(badRun.out, "MediaCantOpenFile\n");
    // The one that waited may say so, once.
    for (const std::string& err : {goodRun.err, badRun.err}) {
      std::string rest = err;
      if (rest.rfind(kTurnNotice, 0) == 0) rest.erase(0, std::size(kTurnNotice) - 1);
      EXPECT_TRUE(rest.empty() || rest == "quilmctl: open failed\n") << err;
    }
  }
}

// While another command holds the turn, a command says once that it waits
// and goes on when the turn comes; --no-wait-turn goes at once.
TEST_F(Quilmctl, CommandsWaitForTheirTurn) {
  HANDLE turn = CreateMutexA(nullptr, TRUE, CtlLocks::TurnName().c_str());
  ASSERT_NE(turn, nullptr);
  ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CtlProcess waiting;
  ASSERT_TRUE(waiting.start("execute C:\\missing.txt"));
  ASSERT_TRUE(waiting.waitForErr(kTurnNotice)) << waiting.result().err;
  ProgramResult eager = quilmctl("--no-wait-turn execute C:\\missing.txt");
  EXPECT_EQ(eager.exitCode, 1u) << eager.err;
  EXPECT_EQ(eager.out, "ExecueErrorFileNotFound\n");
  EXPECT_EQ(waiting.result().out, "");  // it is still waiting
  ASSERT_TRUE(ReleaseMutex(turn));
  CloseHandle(turn);
  ASSERT_TRUE(waiting.finish());
  EXPECT_EQ(waiting.result().exitCode, 1u);
  EXPECT_EQ(waiting.result().out, "ExecueErrorFileNotFound\n");
  EXPECT_EQ(waiting.result().err, std::string(kTurnNotice) + "quilmctl: execute failed\n");
  // Ctrl-C ends the wait.
  turn = CreateMutexA(nullptr, TRUE, CtlLocks::TurnName().c_str());
  ASSERT_NE(turn, nullptr);
  CtlProcess stopped;
  ASSERT_TRUE(stopped.start("play"));
  ASSERT_TRUE(stopped.waitForErr(kTurnNotice));
  ASSERT_TRUE(stopped.signal("ctrl-c"));
  ASSERT_TRUE(stopped.finish());
  EXPECT_EQ(stopped.result().exitCode, 130u);
  EXPECT_EQ(stopped.result().err, std::string(kTurnNotice) + "quilmctl: stopped\n");
  ReleaseMutex(turn);
  CloseHandle(turn);
}
