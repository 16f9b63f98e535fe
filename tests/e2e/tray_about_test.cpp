// The real player's About box: centred on the desktop and topmost, with the
// focus on OK; a second "About" while it is open does nothing and the
// player keeps serving peers; OK, Enter, Escape and the close box each end
// it, and "About" opens it again after each.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PackedCommand.h"
#include "PlayerProcess.h"
#include "TestPeer.h"
#include "WindowFinder.h"
#include "WireFacts.h"

namespace {

constexpr WPARAM kAbout = 303;

// The About boxes of a process: how many, and the last of them in z-order.
struct BoxSearch {
  int count;
  HWND found;
};

class AboutBox : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = player_.startAlone();
    ASSERT_NE(window_, nullptr) << "no player of our own (is another one still running?)";
  }
  void TearDown() override {
    if (!player_.running()) return;
    if (HWND box = find().found) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    DWORD code = 0;
    EXPECT_TRUE(player_.exit(code));
  }

  BoxSearch find() {
    const std::vector<HWND> boxes =
        findWindows({.title = "About Quilm Player", .process = player_.id()});
    return {static_cast<int>(boxes.size()), boxes.empty() ? nullptr : boxes.back()};
  }
  // Chooses "About" and waits for the box to show.
  HWND open() {
    PostMessageA(window_, WM_COMMAND, kAbout, 0);
    HWND box = nullptr;
    pumpUntil([&] { return (box = find().found) != nullptr && IsWindowVisible(box); }, 10000);
    return box;
  }
  bool waitGone(HWND box) {
    return pumpUntil([&] { return !IsWindow(box) && find().count == 0; }, 10000);
  }

  PlayerProcess player_;
  HWND window_ = nullptr;
};

TEST_F(AboutBox, OpensCentredOnTheDesktopTopmostWithFocusOnOk) {
  HWND box = open();
  ASSERT_NE(box, nullptr);
  RECT rect, desk;
  GetWindowRect(box, &rect);
  GetWindowRect(GetDesktopWindow(), &desk);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  EXPECT_EQ(rect.left, desk.left + (desk.right - desk.left - w) / 2);
  EXPECT_EQ(rect.top, desk.top + (desk.bottom - desk.top - h) / 2);
  EXPECT_TRUE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(box, GW_OWNER), window_);

  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &gui));
  EXPECT_EQ(gui.hwndFocus, GetDlgItem(box, IDOK));
}

TEST_F(AboutBox, SecondAboutWhileOpenDoesNothingAndPeersAreStillServed) {
  HWND box = open();
  ASSERT_NE(box, nullptr);
  DWORD_PTR result = 0;
  // A second modal box would hold this send until the deadline.
  ASSERT_TRUE(SendMessageTimeoutA(window_, WM_COMMAND, kAbout, 0, SMTO_ABORTIFHUNG, 5000, &result));
  EXPECT_EQ(result, 1u);
  EXPECT_EQ(find().count, 1);
  EXPECT_EQ(find().found, box);

  TestPeer peer("tray_about_peer");
  std::string name;
  ASSERT_TRUE(peer.queryName(window_, 1, name));
  EXPECT_STREQ(name.c_str(), WireFacts::kPlayerTitle);
}

// A box opened by a sent "About" runs its modal loop inside the message
// that the main loop's own look took: a peer's command that arrives while
// it is open is served there, not after the box closes.
TEST_F(AboutBox, SentAboutServesPeersCommandsWhileOpen) {
  TestPeer peer("tray_about_sent");
  auto send = [&](const std::string& word, const std::string& argument) {
    LRESULT result = 0;
    return peer.sendText(window_, 3, packedCommand(word, argument), &result) && result == 1;
  };
  ASSERT_TRUE(send("setuniquename", "tray_about_sent"));
  // Handled as a sent message, and returns at once.
  ASSERT_TRUE(SendNotifyMessageA(window_, WM_COMMAND, kAbout, 0));
  HWND box = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (box = find().found) != nullptr && IsWindowVisible(box); },
                        10000));
  ASSERT_TRUE(send("execute", "C:\\quilm-missing\\about.txt"));
  EXPECT_TRUE(pumpUntil([&] { return peer.messages().size() == 1; }, 5000))
      << "the command waited for the box";
  EXPECT_EQ(peer.messages(), std::vector<std::string>{packedEvent("ExecueErrorFileNotFound")});
  EXPECT_TRUE(IsWindow(box));
}

TEST_F(AboutBox, EachWayOfClosingEndsItAndAboutOpensItAgain) {
  struct Way {
    const char* name;
    void (*close)(HWND box);
  };
  const Way ways[] = {
      {"OK button", [](HWND box) { PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }},
      {"Enter", [](HWND box) { PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0); }},
      {"Escape", [](HWND box) { PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"close box", [](HWND box) { PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"WM_CLOSE", [](HWND box) { PostMessageA(box, WM_CLOSE, 0, 0); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    HWND box = open();
    ASSERT_NE(box, nullptr);
    way.close(box);
    ASSERT_TRUE(waitGone(box));
  }
  EXPECT_TRUE(player_.running());
}

}  // namespace
