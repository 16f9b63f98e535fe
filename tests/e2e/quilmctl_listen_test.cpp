// `quilmctl listen` against the real player, run in a console of its own as
// a person runs it: it prints the events of a session that other processes
// drive, in order, beside the Quilm window that holds the player's target;
// and Ctrl-C, the console's close, --wait and --until end it. A listener
// started while another quilmctl ends keeps its events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CtlProcess.h"
#include "PackedCommand.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WavFile.h"

namespace {

constexpr char kListening[] = "quilmctl: listening as ";

// Another quilmctl process that sends one command and adds no listener of
// its own, so that the events reach only the listening quilmctl.
void sendFromAnotherProcess(const std::string& word, const std::string& argument = "") {
  ProgramResult result;
  ASSERT_TRUE(runProgram("quilmctl.exe",
                         "--no-subscribe --wait 0 send " + word + " \"" + argument + "\"", result));
  ASSERT_EQ(result.exitCode, 0u) << result.err;
}

// The name a quilmctl process listens as when given none.
std::string defaultName(const CtlProcess& ctl) { return "quilmctl_" + std::to_string(ctl.id()); }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

class QuilmctlListen : public RunningPlayer {
 protected:
  static void SetUpTestSuite() {
    RunningPlayer::SetUpTestSuite();
    tone = testMediaPath(L"listen_tone.wav");
    ASSERT_TRUE(writeWav(tone, 0.5));
  }
  static void TearDownTestSuite() {
    RunningPlayer::TearDownTestSuite();
    removeTestMediaFolder();
  }
  // Starts listen with args and waits until it says that it listens.
  void startListening(CtlProcess& listener, const std::string& args) {
    ASSERT_TRUE(listener.start("listen " + args));
    ASSERT_TRUE(listener.waitForErr(kListening)) << listener.result().err;
  }
  // The open and play of a Quilm window's session, to its end.
  void playTone() {
    sendFromAnotherProcess("open", ansiPath(tone));
    sendFromAnotherProcess("play");
  }

  static inline std::wstring tone;
};

}  // namespace

TEST_F(QuilmctlListen, PrintsTheEventsOfASessionInOrder) {
  CtlProcess listener;
  startListening(listener, "--until MediaComplete");
  playTone();
  ASSERT_TRUE(listener.finish());
  EXPECT_EQ(listener.result().exitCode, 0u) << listener.result().err;
  EXPECT_EQ(listener.result().out,
            "MediaSucceedOpen\nMediaSucceedPlay\nMediaComplete\nMediaSucceedStop\n");
  EXPECT_EQ(listener.result().err,
            "quilmctl: listening as " + defaultName(listener) + "; Ctrl-C ends\n");
}

TEST_F(QuilmctlListen, JsonLinesCarryNamePackedTextAndTime) {
  CtlProcess listener;
  startListening(listener, "--json --until MediaComplete");
  playTone();
  ASSERT_TRUE(listener.finish());
  EXPECT_EQ(listener.result().exitCode, 0u) << listener.result().err;
  const char* expected[] = {"MediaSucceedOpen", "MediaSucceedPlay", "MediaComplete",
                            "MediaSucceedStop"};
  const std::vector<std::string> got = lines(listener.result().out);
  ASSERT_EQ(got.size(), std::size(expected)) << listener.result().out;
  long long previous = -1;
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(got[i]);
    const auto line = nlohmann::ordered_json::parse(got[i]);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line.begin().key(), "event");
    EXPECT_EQ(line["event"], expected[i]);
    EXPECT_EQ(line["packed"], packedEvent(expected[i]));
    ASSERT_TRUE(line["ms"].is_number_unsigned());
    EXPECT_GE(line["ms"].get<long long>(), previous);
    previous = line["ms"].get<long long>();
  }
  // The times are the listener's clock, not a count: the tone's end comes
  // after its play (by about its half second, which a loaded machine may
  // shorten or stretch, so only the order is asserted).
  EXPECT_GT(nlohmann::json::parse(got[2])["ms"].get<long long>(),
            nlohmann::json::parse(got[1])["ms"].get<long long>());
}

// Nothing that a Quilm window would hear: the listener's name gets no event
// once it ended.
void expectListenerGone(HWND player, const std::string& name) {
  TestPeer stale(name);
  TestPeer quilm("quilm_window");
  quilm.sendText(player, 3, packedCommand("setuniquename", "quilm_window"));
  ASSERT_TRUE(quilm.sendText(player, 3, packedCommand("execute", "C:\\quilm-missing.txt")));
  ASSERT_TRUE(pumpUntil([&] { return !quilm.messages().empty(); }, 10000));
  EXPECT_TRUE(stale.messages().empty()) << name << " is still a listener";
}

TEST_F(QuilmctlListen, CtrlCEndsWith130AndTakesWindowAndListenerAway) {
  CtlProcess listener;
  startListening(listener, "--name ctrl_c_listener");
  ASSERT_NE(listener.window(), nullptr);
  TestPeer quilm("quilm_window");
  const std::string execute = packedCommand("execute", "C:\\quilm-missing.txt");
  ASSERT_TRUE(quilm.sendText(target(), 3, execute));
  ASSERT_TRUE(listener.waitForLines(1));
  ASSERT_TRUE(listener.signal("ctrl-c"));
  ASSERT_TRUE(listener.finish());
  // quilmctl handled the signal: without its handler Windows ends the
  // program with STATUS_CONTROL_C_EXIT (Wine with 0) and no last word.
  EXPECT_EQ(listener.result().exitCode, 130u);
  EXPECT_EQ(listener.result().out, "ExecueErrorFileNotFound\n");
  EXPECT_EQ(listener.result().err,
            "quilmctl: listening as ctrl_c_listener; Ctrl-C ends\nquilmctl: stopped\n");
  EXPECT_EQ(listener.window(), nullptr);
  expectListenerGone(target(), "ctrl_c_listener");
}

// Ctrl-C ends a command's wait the same way.
TEST_F(QuilmctlListen, CtrlCEndsACommandsWaitWith130) {
  CtlProcess command;
  ASSERT_TRUE(command.start("close --wait 120 --name ctrl_c_command"));
  ASSERT_TRUE(pumpUntil([&] { return command.window() != nullptr; }, 20000));
  ASSERT_TRUE(command.signal("ctrl-c"));
  ASSERT_TRUE(command.finish());
  EXPECT_EQ(command.result().exitCode, 130u);
  EXPECT_EQ(command.result().err, "quilmctl: stopped\n");
  expectListenerGone(target(), "ctrl_c_command");
}

// Two listeners under two names both hear the whole session, while the
// Quilm window that holds the player's target and turned notification on
// keeps getting its events throughout, quilmctl's own commands included.
// One listener has quilmctl's default name, as the commands do: their end
// does not take its events away.
TEST_F(QuilmctlListen, ListenersLeaveTheQuilmWindowsTargetAlone) {
  TestPeer host("host_window");
  ASSERT_TRUE(host.sendText(target(), 3, packedCommand("setuniquename", "host_window")));
  ASSERT_TRUE(host.sendText(target(), 3, packedCommand("seteventnotify", "true")));
  CtlProcess a, b;
  startListening(a, "--name listener_a --until MediaComplete");
  startListening(b, "--until MediaComplete");
  ProgramResult open, play;
  ASSERT_TRUE(runProgram("quilmctl.exe", "open \"" + ansiPath(tone) + "\"", open));
  EXPECT_EQ(open.out, "MediaSucceedOpen\n") << open.err;
  ASSERT_TRUE(runProgram("quilmctl.exe", "play --until MediaComplete", play));
  EXPECT_EQ(play.out, "MediaSucceedPlay\nMediaComplete\nMediaSucceedStop\n") << play.err;
  const std::string session =
      "MediaSucceedOpen\nMediaSucceedPlay\nMediaComplete\nMediaSucceedStop\n";
  for (CtlProcess* listener : {&a, &b}) {
    ASSERT_TRUE(listener->finish());
    EXPECT_EQ(listener->result().exitCode, 0u) << listener->result().err;
    EXPECT_EQ(listener->result().out, session);
  }
  const std::vector<std::string> hostSession{
      packedEvent("MediaSucceedOpen"), packedEvent("MediaSucceedPlay"),
      packedEvent("MediaComplete"), packedEvent("MediaSucceedStop")};
  EXPECT_TRUE(pumpUntil([&] { return host.messages().size() >= hostSession.size(); }, 10000));
  EXPECT_EQ(host.messages(), hostSession);
  // Its target and setting are still its own, and the listeners are gone.
  host.clear();
  TestPeer staleA("listener_a"), staleQuilmctl(defaultName(b));
  ProgramResult pause;
  ASSERT_TRUE(runProgram("quilmctl.exe", "--no-subscribe pause", pause));
  EXPECT_TRUE(pumpUntil([&] { return !host.messages().empty(); }, 10000));
  EXPECT_EQ(host.messages(), std::vector<std::string>{packedEvent("MediaSucceedPause")});
  EXPECT_TRUE(staleA.messages().empty());
  EXPECT_TRUE(staleQuilmctl.messages().empty());
  ASSERT_TRUE(host.sendText(target(), 3, packedCommand("seteventnotify", "false")));
  ASSERT_TRUE(host.sendText(target(), 3, packedCommand("close", "")));
}

// `quilmctl listen | grep -m 1 ...`: once the reader has gone, the next
// event ends listen too instead of leaving the pipeline hanging.
TEST_F(QuilmctlListen, EndsWhenItsReaderHasGone) {
  CtlProcess listener;
  startListening(listener, "");
  TestPeer quilm("quilm_window");
  const std::string execute = packedCommand("execute", "C:\\quilm-missing.txt");
  ASSERT_TRUE(quilm.sendText(target(), 3, execute));
  ASSERT_TRUE(listener.waitForLines(1));
  listener.closeOutput();
  ASSERT_TRUE(quilm.sendText(target(), 3, execute));
  ASSERT_TRUE(listener.finish());
  EXPECT_EQ(listener.result().exitCode, 0u);
  EXPECT_EQ(listener.window(), nullptr);
}

// Under Wine the console ends its programs itself when it is closed (with
// exit code 0) instead of signalling them first, so this sees the outcome
// of the close, not quilmctl's handling of it.
TEST_F(QuilmctlListen, ClosingTheConsoleEndsItWithExitZero) {
  CtlProcess listener;
  startListening(listener, "");
  ASSERT_NE(listener.window(), nullptr);
  ASSERT_TRUE(listener.signal("close"));
  ASSERT_TRUE(listener.finish());
  EXPECT_EQ(listener.result().exitCode, 0u);
  EXPECT_EQ(listener.window(), nullptr);
}

TEST_F(QuilmctlListen, WaitAndUntilEndIt) {
  struct Case {
    const char* args;
    DWORD exitCode;
    const char* lastErr;
  };
  // clang-format off
  const Case cases[] = {
      {"--wait 0.5 --name waiting",         0, "quilmctl: listening as waiting; Ctrl-C ends\n"},
      {"--wait 0.5 --until MediaComplete",  2, "quilmctl: MediaComplete did not arrive within 0.5 s\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    CtlProcess listener;
    startListening(listener, c.args);
    ASSERT_TRUE(listener.finish());
    EXPECT_EQ(listener.result().exitCode, c.exitCode);
    EXPECT_EQ(listener.result().out, "");
    const std::string& err = listener.result().err;
    EXPECT_EQ(err.substr(err.rfind('\n', err.size() - 2) + 1), c.lastErr) << err;
  }
}

// With --no-subscribe it only answers to its name: it hears what the player
// tells the Quilm window of that name, and the player's settings stay.
TEST_F(QuilmctlListen, WithoutSubscribingItOverhearsAQuilmWindow) {
  TestPeer quilm("overheard_window");
  ASSERT_TRUE(quilm.sendText(target(), 3, packedCommand("setuniquename", "overheard_window")));
  CtlProcess listener;
  startListening(listener, "--no-subscribe --name overheard_window");
  ASSERT_TRUE(quilm.sendText(target(), 3, packedCommand("execute", "C:\\quilm-missing.txt")));
  ASSERT_TRUE(listener.waitForLines(1));
  ASSERT_TRUE(listener.signal("ctrl-c"));
  ASSERT_TRUE(listener.finish());
  EXPECT_EQ(listener.result().out, "ExecueErrorFileNotFound\n");
  pumpUntil([&] { return !quilm.messages().empty(); }, 10000);
  EXPECT_EQ(quilm.messages(), std::vector<std::string>{packedEvent("ExecueErrorFileNotFound")});
}

TEST(QuilmctlListenAlone, NeedsThePlayerOnlyToSubscribe) {
  ASSERT_EQ(findPlayerWindow(), nullptr);
  CtlProcess subscribing;
  ASSERT_TRUE(subscribing.start("listen"));
  ASSERT_TRUE(subscribing.finish());
  EXPECT_EQ(subscribing.result().exitCode, 2u);
  EXPECT_EQ(subscribing.result().err, "quilmctl: Quilm Player is not running\n");
  CtlProcess overhearing;
  ASSERT_TRUE(overhearing.start("listen --no-subscribe --wait 0"));
  ASSERT_TRUE(overhearing.finish());
  EXPECT_EQ(overhearing.result().exitCode, 0u) << overhearing.result().err;
}

// A listener that starts while another quilmctl ends still hears the next
// event: under default names they share no name, and under one name given
// to both the ending one's look for the name and its removal hold the name's
// lock, so the removal cannot come after the new listener added it.
TEST_F(QuilmctlListen, AListenerStartedWhileAnotherEndsHearsTheNextEvent) {
  TestPeer quilm("quilm_window");
  const std::string execute = packedCommand("execute", "C:\\quilm-missing.txt");
  for (const char* name : {"", " --name shared_ctl"}) {
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE(std::string(name) + " round " + std::to_string(round));
      CtlProcess ending, listener;
      ASSERT_TRUE(ending.start(std::string("close --wait 0") + name));
      ASSERT_TRUE(listener.start(std::string("listen") + name));
      ASSERT_TRUE(listener.waitForErr(kListening)) << listener.result().err;
      ASSERT_TRUE(ending.finish());
      EXPECT_EQ(ending.result().exitCode, 0u) << ending.result().err;
      ASSERT_TRUE(quilm.sendText(target(), 3, execute));
      EXPECT_TRUE(listener.waitForLines(1)) << "the listener heard nothing";
      ASSERT_TRUE(listener.signal("ctrl-c"));
      ASSERT_TRUE(listener.finish());
      EXPECT_EQ(listener.result().out, "ExecueErrorFileNotFound\n");
    }
  }
}
