// Commands to events through the real player: settings, command words,
// malformed messages, the shell and the media graph, as a Quilm window
// sees them.
#include <gtest/gtest.h>

#include <cctype>

#include "MediaEngineRun.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "RunningPlayer.h"
#include "TestPeer.h"
#include "WavFile.h"

namespace {

class Commands : public RunningPlayer {
 protected:
  static void TearDownTestSuite() {
    RunningPlayer::TearDownTestSuite();
    removeTestMediaFolder();
  }
  void SetUp() override {
    send("setuniquename", name);
    send("seteventnotify", "true");
    send("close", "");
    ASSERT_TRUE(quiet());
  }

  void send(const std::string& word, const std::string& argument, ULONG_PTR kind = 3) {
    sendRaw(packedCommand(word, argument), kind);
  }
  void sendRaw(const std::string& text, ULONG_PTR kind = 3) {
    LRESULT result = 0;
    ASSERT_TRUE(peer.sendText(player->window(), kind, text, &result));
    ASSERT_EQ(result, 1);
  }
  // Waits until the peer holds count messages; gives them and clears.
  std::vector<std::string> events(size_t count, DWORD timeoutMs = 10000) {
    pumpUntil([&] { return peer.messages().size() >= count; }, timeoutMs);
    std::vector<std::string> got = peer.messages();
    peer.clear();
    return got;
  }
  // True when nothing more arrives: a later command's event is the fence,
  // since every command's events go out before the next command is handled.
  bool quiet() {
    send("execute", "C:\\quilm-no-such-folder\\fence.txt");
    auto got = events(1);
    const bool fenceOnly = got == std::vector<std::string>{packedEvent("ExecueErrorFileNotFound")};
    if (!fenceOnly) {
      for (const std::string& text : got) ADD_FAILURE() << "before the fence: " << text;
    }
    return fenceOnly;
  }
  // A tone of the given length in the test's media folder, as an ANSI path.
  static std::string media(const std::wstring& name, double seconds) {
    const std::wstring path = testMediaPath(name);
    EXPECT_TRUE(writeWav(path, seconds));
    return ansiPath(path);
  }
  static std::vector<std::string> named(std::initializer_list<const char*> names) {
    std::vector<std::string> texts;
    for (const char* name : names) texts.push_back(packedEvent(name));
    return texts;
  }

  // A name of this test's own. The walk of the previous test's last event
  // goes on after that event reached the previous test's peer, and a new
  // window of the same name that appears meanwhile rightly gets it too,
  // ahead of this test's own events.
  static std::string freshName() {
    static int tests = 0;
    return "commands_peer_" + std::to_string(++tests);
  }
  const std::string name = freshName();
  TestPeer peer{name};
};

}  // namespace

TEST_F(Commands, ExecuteThroughTheShell) {
  send("execute", "C:\\quilm-missing.txt");
  EXPECT_EQ(events(1), named({"ExecueErrorFileNotFound"}));
  // Sent whatever the notification switch says.
  send("seteventnotify", "false");
  send("execute", "C:\\quilm-missing.txt");
  EXPECT_EQ(events(1), named({"ExecueErrorFileNotFound"}));
}

TEST_F(Commands, CommandWordsInAnyCaseAndKindFour) {
  for (const char* word : {"EXECUTE", "Execute", "eXeCuTe"}) {
    SCOPED_TRACE(word);
    send(word, "C:\\quilm-missing.txt");
    EXPECT_EQ(events(1), named({"ExecueErrorFileNotFound"}));
  }
  send("execute", "C:\\quilm-missing.txt", 4);
  EXPECT_EQ(events(1), named({"ExecueErrorFileNotFound"}));
}

TEST_F(Commands, MessagesThatDoNothing) {
  const std::string texts[] = {
      packedText(packedArray(packedInt(0) + packedStr("execute"))),  // the word alone
      packedText(packedArray(packedInt(0) + packedStr("execute") + packedInt(1) + packedInt(5))),
      packedText(packedArray(packedInt(0) + packedInt(7) + packedInt(1) + packedStr("x.txt"))),
      packedText(packedArray("")),
      packedText(packedInt(123)),
      "execute",
      "QlmPack:",  // the prefix and nothing after it
      "random bytes \x01\x02",
      ""};
  for (const std::string& text : texts) sendRaw(text);
  send("explode", "C:\\quilm-missing.txt");
  send("execute ", "C:\\quilm-missing.txt");
  EXPECT_TRUE(quiet());
}

TEST_F(Commands, UniqueNameIsCaseSensitiveAndSharedNamesAllReceive) {
  std::string upperName = name;
  for (char& c : upperName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  TestPeer twin(name), upper(upperName);
  send("execute", "C:\\quilm-missing.txt");
  EXPECT_EQ(events(1), named({"ExecueErrorFileNotFound"}));
  pumpUntil([&] { return !twin.messages().empty(); }, 5000);
  EXPECT_EQ(twin.messages(), named({"ExecueErrorFileNotFound"}));
  EXPECT_TRUE(upper.messages().empty());

  send("setuniquename", upperName);
  send("execute", "C:\\quilm-missing.txt");
  ASSERT_TRUE(pumpUntil([&] { return upper.messages().size() == 1; }, 5000));
  EXPECT_TRUE(peer.messages().empty());
}

TEST_F(Commands, NotificationSwitchWords) {
  const std::string wav = media(L"switch.wav", 0.5);
  struct Case {
    const char* argument;
    bool on;
  };
  const Case cases[] = {
      {"TRUE", true}, {"True", true}, {"false", false}, {"1", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    send("seteventnotify", c.argument);
    send("open", wav);
    if (c.on) {
      EXPECT_EQ(events(1), named({"MediaSucceedOpen"}));
    }
    EXPECT_TRUE(quiet());
  }
}

TEST_F(Commands, OpenPlayCompleteAndPlayAgain) {
  const std::string wav = media(L"tone.wav", 1.5);
  send("open", wav);
  EXPECT_EQ(events(1), named({"MediaSucceedOpen"}));
  send("play", "");
  EXPECT_EQ(events(1), named({"MediaSucceedPlay"}));
  EXPECT_EQ(events(2, 15000), named({"MediaComplete", "MediaSucceedStop"}));

  // Stopped at the start again, so the whole file plays once more.
  const ULONGLONG started = GetTickCount64();
  send("play", "");
  EXPECT_EQ(events(1), named({"MediaSucceedPlay"}));
  EXPECT_EQ(events(2, 15000), named({"MediaComplete", "MediaSucceedStop"}));
  // Media Foundation plays faster than real time on Wine's null sound
  // device, so only the graph's playing time says the whole file played.
  if (engineRun() == EngineRun::DirectShow) {
    EXPECT_GE(GetTickCount64() - started, 1000u);
  }
}

TEST_F(Commands, PauseStopAndClose) {
  const std::string wav = media(L"long.wav", 5.0);
  send("open", wav);
  send("play", "");
  EXPECT_EQ(events(2), named({"MediaSucceedOpen", "MediaSucceedPlay"}));
  send("pause", "");
  EXPECT_EQ(events(1), named({"MediaSucceedPause"}));
  send("play", "");
  EXPECT_EQ(events(1), named({"MediaSucceedPlay"}));
  send("stop", "");
  EXPECT_EQ(events(1), named({"MediaSucceedStop"}));
  send("stop", "");  // already stopped: ignored
  send("play", "");
  EXPECT_EQ(events(1), named({"MediaSucceedPlay"}));
  send("close", "");
  EXPECT_TRUE(quiet());
  send("play", "");  // nothing left to play
  EXPECT_TRUE(quiet());
}

TEST_F(Commands, NotificationOffStillPlays) {
  const std::string wav = media(L"silent-run.wav", 1.5);
  send("open", wav);
  EXPECT_EQ(events(1), named({"MediaSucceedOpen"}));
  send("seteventnotify", "false");
  send("play", "");
  EXPECT_TRUE(quiet());
  // Turned back on while it plays: the end of the media is reported.
  send("seteventnotify", "true");
  EXPECT_EQ(events(2, 15000), named({"MediaComplete", "MediaSucceedStop"}));
}

TEST_F(Commands, OpenFailures) {
  ASSERT_TRUE(writeFileBytes(testMediaPath(L"not-media.wav"),
                             "this is not a media file, whatever its name says\n"));
  const std::string text = ansiPath(testMediaPath(L"not-media.wav"));
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"missing file", ansiPath(testMediaPath(L"missing.wav"))},
      {"directory", ansiPath(testMediaPath(L""))},
      {"not media", text},
      // Longer paths cannot arrive at all: a packed command fits in 128 bytes.
      {"longest path that fits", "C:\\" + std::string(80, 'a') + ".wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    send("open", c.path);
    EXPECT_EQ(events(1), named({"MediaCantOpenFile"}));
    send("play", "");
    EXPECT_TRUE(quiet());
  }
}

TEST_F(Commands, JapanesePathInCodePage932) {
  if (GetACP() != 932) GTEST_SKIP() << "needs the ANSI code page 932 (LC_ALL=ja_JP.UTF-8)";
  // In code page 932 the last character's second byte is 0x5C, a backslash
  // when read byte by byte, which the path must survive.
  const std::string wav = media(L"\u30c6\u30b9\u30c8\u97f3\u30bd.wav", 1.0);
  ASSERT_NE(wav.find("\x83\x5c.wav"), std::string::npos);
  send("open", wav);
  EXPECT_EQ(events(1), named({"MediaSucceedOpen"}));
  send("play", "");
  EXPECT_EQ(events(1), named({"MediaSucceedPlay"}));
  EXPECT_EQ(events(2, 15000), named({"MediaComplete", "MediaSucceedStop"}));
}
