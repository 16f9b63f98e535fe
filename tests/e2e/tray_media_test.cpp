// The tray menu's media commands on the real player: they call the same
// media operations as the peer's commands, so with notification on their
// outcomes reach the peer as events; "Close" releases the media and says
// nothing; "Exit" or WM_CLOSE while media plays or the About box is open
// ends the player with 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "CaseName.h"
#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "MediaEngineRun.h"
#include "MenuWindow.h"
#include "TestPeer.h"
#include "WavFile.h"
#include "WireFacts.h"

namespace {

class TrayMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = player_.startAlone();
    ASSERT_NE(window_, nullptr) << "no player of our own (is another one still running?)";
    send("setuniquename", "tray_media_peer");
    send("seteventnotify", "true");
  }
  void TearDown() override {
    DWORD code = kNotYetEnded;
    EXPECT_TRUE(player_.exit(code));
    EXPECT_EQ(code, 0u);
  }
  static void TearDownTestSuite() { removeTestMediaFolder(); }

  void send(const std::string& word, const std::string& argument) {
    LRESULT result = 0;
    ASSERT_TRUE(peer_.sendText(window_, 3, packedCommand(word, argument), &result));
    ASSERT_EQ(result, 1);
  }
  void command(WPARAM id) { PostMessageA(window_, WM_COMMAND, id, 0); }
  // Waits for count messages; gives them and clears.
  std::vector<std::string> events(size_t count) {
    pumpUntil([&] { return peer_.messages().size() >= count; }, 10000);
    std::vector<std::string> got = peer_.messages();
    peer_.clear();
    return got;
  }
  // Every command's events go out before the next command is handled, so
  // a later command's event proves that nothing else came.
  std::vector<std::string> eventsUpToFence() {
    send("execute", "C:\\quilm-no-such-folder\\fence.txt");
    pumpUntil(
        [&] {
          auto got = peer_.messages();
          return !got.empty() && got.back() == packedEvent("ExecueErrorFileNotFound");
        },
        10000);
    std::vector<std::string> got = peer_.messages();
    peer_.clear();
    if (!got.empty()) got.pop_back();
    return got;
  }
  HWND openMenu() {
    PostMessageA(window_, RegisterWindowMessageA("KQuilm Player UI Event"), 0, WM_RBUTTONDOWN);
    const DWORD thread = GetWindowThreadProcessId(window_, nullptr);
    HWND menu = nullptr;
    pumpUntil([&] { return (menu = visibleMenuOf(thread)) != nullptr; }, 10000);
    return menu;
  }

  PlayerProcess player_;
  HWND window_ = nullptr;
  TestPeer peer_{"tray_media_peer"};
};

using Events = std::vector<std::string>;

TEST_F(TrayMedia, MenuCommandsReportLikePeerCommands) {
  const std::wstring path = testMediaPath(L"tray_tone.wav");
  ASSERT_TRUE(writeWav(path, 30.0));
  send("open", ansiPath(path));
  EXPECT_EQ(events(1), Events{packedEvent("MediaSucceedOpen")});

  // "Play" chosen in the real menu: the first item.
  HWND menu = openMenu();
  ASSERT_NE(menu, nullptr);
  PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(events(1), Events{packedEvent("MediaSucceedPlay")});

  command(101);
  EXPECT_EQ(events(1), Events{packedEvent("MediaSucceedPause")});
  command(32901);
  EXPECT_EQ(events(1), Events{packedEvent("MediaSucceedPlay")});
  command(32900);
  EXPECT_EQ(events(1), Events{packedEvent("MediaSucceedStop")});
}

// What the player loads tells the engines apart: nothing of either before
// an open, no graph for a missing file, and Media Foundation only for a
// file that DirectShow could not open.
TEST_F(TrayMedia, EachEngineIsLoadedOnlyByAnOpenThatNeedsIt) {
  SCOPED_TRACE(engineRunName());
  const HANDLE player = player_.process();
  EXPECT_FALSE(processHasModule(player, "mfplat.dll")) << "before any open";
  EXPECT_FALSE(processHasModule(player, "quartz.dll")) << "before any open";

  send("open", ansiPath(testMediaPath(L"tray_missing.wav")));
  EXPECT_EQ(events(1), Events{packedEvent("MediaCantOpenFile")});
  EXPECT_FALSE(processHasModule(player, "mfplat.dll")) << "a missing file";
  EXPECT_FALSE(processHasModule(player, "quartz.dll")) << "a missing file builds no graph";

  const std::wstring path = testMediaPath(L"tray_engine.wav");
  ASSERT_TRUE(writeWav(path, 1.0));
  send("open", ansiPath(path));
  const bool opens = engineRun() != EngineRun::None;
  EXPECT_EQ(events(1), Events{packedEvent(opens ? "MediaSucceedOpen" : "MediaCantOpenFile")});
  EXPECT_EQ(processHasModule(player, "quartz.dll"), engineRun() == EngineRun::DirectShow);
  EXPECT_EQ(processHasModule(player, "mfplat.dll"), engineRun() == EngineRun::Fallback);
}

TEST_F(TrayMedia, CloseReleasesTheMediaAndSendsNothing) {
  const std::wstring path = testMediaPath(L"tray_close.wav");
  ASSERT_TRUE(writeWav(path, 30.0));
  send("open", ansiPath(path));
  command(32901);
  EXPECT_EQ(events(2), (Events{packedEvent("MediaSucceedOpen"), packedEvent("MediaSucceedPlay")}));

  command(40001);
  EXPECT_EQ(eventsUpToFence(), Events{});
  // Nothing is left to play.
  command(32901);
  EXPECT_EQ(eventsUpToFence(), Events{});
}

// The About box runs its own modal loop, which never waits on the graph:
// a media that ends while the box is open (opened by a posted "About", as
// any process can post it) is still reported, and stopped, while it stays.
TEST_F(TrayMedia, MediaEndIsReportedWhileTheAboutBoxStaysOpen) {
  const std::wstring path = testMediaPath(L"tray_about_end.wav");
  ASSERT_TRUE(writeWav(path, 1.0));
  send("open", ansiPath(path));
  EXPECT_EQ(events(1), Events{packedEvent("MediaSucceedOpen")});
  command(303);
  HWND box = nullptr;
  ASSERT_TRUE(pumpUntil(
      [&] { return (box = FindWindowA("#32770", "About Quilm Player")) != nullptr; }, 10000));
  // Served by the box's loop, as every text is.
  send("play", "");
  EXPECT_EQ(events(1), Events{packedEvent("MediaSucceedPlay")});
  EXPECT_EQ(events(2), (Events{packedEvent("MediaComplete"), packedEvent("MediaSucceedStop")}))
      << "the end of the media waited for the box";
  EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box)) << "the box went";
  PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(pumpUntil([&] { return !IsWindow(box); }, 10000));
}

// Exit by the menu's command or by WM_CLOSE, while media plays, while the
// About box runs its modal loop, or both.
struct ExitCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  bool playing;
  bool aboutOpen;
};

// clang-format off
const ExitCase kExitCases[] = {
    {"ExitWhilePlaying", WM_COMMAND, WireFacts::kExitCommand, true, false},
    {"CloseWhilePlaying", WM_CLOSE, 0, true, false},
    {"ExitWithAboutOpen", WM_COMMAND, WireFacts::kExitCommand, false, true},
    {"CloseWithAboutOpen", WM_CLOSE, 0, false, true},
    {"ExitWhilePlayingWithAboutOpen", WM_COMMAND, WireFacts::kExitCommand, true, true},
    {"CloseWhilePlayingWithAboutOpen", WM_CLOSE, 0, true, true},
};
// clang-format on

class TrayExit : public TrayMedia, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(TrayExit, EndsWithZero) {
  const ExitCase& c = GetParam();
  if (c.playing) {
    const std::wstring path = testMediaPath(L"tray_exit.wav");
    ASSERT_TRUE(writeWav(path, 30.0));
    send("open", ansiPath(path));
    command(32901);
    ASSERT_EQ(events(2),
              (Events{packedEvent("MediaSucceedOpen"), packedEvent("MediaSucceedPlay")}));
  }
  if (c.aboutOpen) {
    command(303);
    ASSERT_TRUE(
        pumpUntil([] { return FindWindowA("#32770", "About Quilm Player") != nullptr; }, 10000));
  }

  const ULONGLONG start = GetTickCount64();
  PostMessageA(window_, c.message, c.wParam, 0);
  DWORD code = kNotYetEnded;
  ASSERT_TRUE(player_.waitExit(code)) << "still running";
  std::printf("%s: ended after %llu ms\n", c.name, GetTickCount64() - start);
  EXPECT_EQ(code, 0u);
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayExit, ::testing::ValuesIn(kExitCases), caseName<ExitCase>);

}  // namespace
