// Start-up of the real player: single instance, the debug text of a refused
// second start, a peer window of the shared class that does not count, and
// a clean "Exit".
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "PlayerProcess.h"
#include "TestPeer.h"

namespace {

BOOL CALLBACK countIfPlayer(HWND window, LPARAM param) {
  char cls[32] = {}, title[32] = {};
  GetClassNameA(window, cls, sizeof cls);
  GetWindowTextA(window, title, sizeof title);
  if (std::string(cls) == "Vek_Quilm_001" && std::string(title) == "Quilm Player")
    ++*reinterpret_cast<int*>(param);
  return TRUE;
}

int countPlayerWindows() {
  int count = 0;
  EnumWindows(countIfPlayer, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace

TEST(Startup, QuilmWindowWithAnotherTitleDoesNotPreventStart) {
  TestPeer quilm("some_quilm_window", "Quilm Main");
  PlayerProcess player;
  ASSERT_TRUE(player.start());
  ASSERT_NE(player.waitForWindow(), nullptr);
  DWORD code = 1234;
  ASSERT_TRUE(player.exit(code));
  EXPECT_EQ(code, 0u);
}

TEST(Startup, SecondInstanceWritesDebugTextAndEndsWithZero) {
  PlayerProcess first;
  ASSERT_TRUE(first.start());
  ASSERT_NE(first.waitForWindow(), nullptr);

  DWORD code = 1234;
  std::vector<std::string> texts;
  ASSERT_TRUE(runCollectingDebugText("QuilmPlayer.exe", code, texts));
  EXPECT_EQ(code, 0u);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Could not initialize application\n"),
            texts.end());
  EXPECT_EQ(countPlayerWindows(), 1);
  EXPECT_TRUE(first.running());

  ASSERT_TRUE(first.exit(code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(findPlayerWindow(), nullptr);
}

TEST(Startup, FirstStartWritesNoFailureText) {
  DWORD code = 1234;
  std::vector<std::string> texts;
  PlayerProcess player;
  // Started as a debuggee it keeps running; end it from here once it is up.
  std::thread closer([] {
    const ULONGLONG deadline = GetTickCount64() + 20000;
    HWND window = nullptr;
    while (!(window = findPlayerWindow()) && GetTickCount64() < deadline) Sleep(20);
    if (window) PostMessageA(window, WM_COMMAND, 106, 0);
  });
  ASSERT_TRUE(runCollectingDebugText("QuilmPlayer.exe", code, texts));
  closer.join();
  EXPECT_EQ(code, 0u);
  for (const auto& text : texts) EXPECT_EQ(text.find("Could not"), std::string::npos) << text;
}
