// The real player's tray icon and popup menu under Wine's virtual desktop:
// the icon is in the notification area, the right button opens the menu
// and nothing else does, a click elsewhere closes it, a chosen item comes
// back as its command, the command ids give the results of their table,
// "Exit" removes the icon and ends the process with 0, and a restarted
// shell ("TaskbarCreated") gets the icon back.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include "MenuWindow.h"
#include "PlayerProcess.h"
#include "TestPeer.h"
#include "TrayProbe.h"
#include "WindowFinder.h"
#include "WireFacts.h"

namespace {

HWND aboutBoxOf(DWORD process) {
  return findWindow({.title = "About Quilm Player", .process = process, .visibleOnly = true});
}

// The position travels with the buttons: a separate SetCursorPos may not
// have landed when the press is read, and the press would hit where the
// cursor was before.
void clickAt(int x, int y, DWORD down, DWORD up) {
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  }
  inputs[1].mi.dwFlags |= down;
  inputs[2].mi.dwFlags |= up;
  SendInput(3, inputs, sizeof(INPUT));
}

class TrayMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    trayMessage_ = RegisterWindowMessageA("KQuilm Player UI Event");
    ASSERT_TRUE(taskbarReady());
    window_ = player_.startAlone();
    ASSERT_NE(window_, nullptr) << "no player of our own (is another one still running?)";
    thread_ = GetWindowThreadProcessId(window_, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return iconShown(window_); }, 10000));
  }
  void TearDown() override {
    if (!player_.running()) return;
    if (HWND about = aboutBoxOf(player_.id())) PostMessageA(about, WM_COMMAND, IDCANCEL, 0);
    PostMessageA(window_, WM_CANCELMODE, 0, 0);
    DWORD code = 0;
    EXPECT_TRUE(player_.exit(code));
  }

  // Asks the player to open its menu and waits for it.
  HWND openMenu(LPARAM mouseMessage = WM_RBUTTONDOWN) {
    PostMessageA(window_, trayMessage_, 0, mouseMessage);
    HWND menu = nullptr;
    pumpUntil([&] { return (menu = visibleMenuOf(thread_)) != nullptr; }, 10000);
    return menu;
  }
  bool waitClosed(HWND menu) {
    return pumpUntil([&] { return !IsWindowVisible(menu); }, 10000);
  }
  // Sends without waiting forever; false when the player did not answer.
  bool send(UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
    return SendMessageTimeoutA(window_, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result) !=
           0;
  }

  PlayerProcess player_;
  HWND window_ = nullptr;
  DWORD thread_ = 0;
  UINT trayMessage_ = 0;
};

TEST_F(TrayMenu, RightPressAndRightDoubleClickOpenTheMenuBesideTheTaskbar) {
  RECT bar, desk;
  ASSERT_TRUE(GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &bar));
  GetWindowRect(GetDesktopWindow(), &desk);
  for (LPARAM mouse : {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}) {
    SCOPED_TRACE(mouse);
    HWND menu = openMenu(mouse);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(SendMessageA(menu, MN_GETHMENU, 0, 0), 0);
    // The owner is made the foreground window before the menu is tracked.
    EXPECT_EQ(GetForegroundWindow(), window_);
    RECT rect;
    GetWindowRect(menu, &rect);
    EXPECT_EQ(rect.right, desk.right);
    EXPECT_GE(rect.bottom, bar.top);
    // The platform's default handling of WM_CANCELMODE ends the menu.
    PostMessageA(window_, WM_CANCELMODE, 0, 0);
    EXPECT_TRUE(waitClosed(menu));
  }
}

TEST_F(TrayMenu, OtherMouseMessagesOpenNothingAndReturnOne) {
  for (LPARAM mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP,
                       WM_MBUTTONDOWN}) {
    SCOPED_TRACE(mouse);
    DWORD_PTR result = 0;
    // A menu would hold the send inside its modal loop until the deadline.
    ASSERT_TRUE(send(trayMessage_, 0, mouse, result));
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(visibleMenuOf(thread_), nullptr);
  }
}

TEST_F(TrayMenu, RightPressOnTheIconItselfOpensTheMenu) {
  RECT bar;
  ASSERT_TRUE(GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &bar));
  // The only icon sits at the right end of the taskbar.
  clickAt(bar.right - 10, (bar.top + bar.bottom) / 2, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  HWND menu = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (menu = visibleMenuOf(thread_)) != nullptr; }, 10000));
  PostMessageA(window_, WM_CANCELMODE, 0, 0);
  EXPECT_TRUE(waitClosed(menu));
}

TEST_F(TrayMenu, ClickElsewhereClosesTheMenu) {
  HWND menu = openMenu();
  ASSERT_NE(menu, nullptr);
  RECT rect;
  GetWindowRect(menu, &rect);
  ASSERT_GT(rect.left, 100);
  clickAt(100, 100, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(waitClosed(menu));
  EXPECT_TRUE(player_.running());
}

TEST_F(TrayMenu, ChosenItemArrivesAsItsCommand) {
  // Down from no selection walks Play, Pause, Stop, Close and, past the
  // separator, About.
  HWND menu = openMenu();
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 5; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  HWND about = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (about = aboutBoxOf(player_.id())) != nullptr; }, 10000));
  PostMessageA(about, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(pumpUntil([&] { return !IsWindow(about); }, 10000));

  // Up from no selection is the last item, "Exit".
  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  DWORD code = kNotYetEnded;
  ASSERT_TRUE(player_.waitExit(code));
  EXPECT_EQ(code, 0u);
}

TEST_F(TrayMenu, CommandIdsGiveTheResultsOfTheirTable) {
  struct Case {
    const char* name;
    WPARAM wParam;
    LRESULT result;
  };
  const Case cases[] = {
      {"Play", 32901, 1},
      {"Pause", 101, 1},
      {"Stop", 32900, 1},
      {"Close", 40001, 1},
      {"Stop with a notification code", MAKEWPARAM(32900, 1), 1},
      {"zero", 0, 0},
      {"the icon's number", 102, 0},
      {"next to About", 304, 0},
      {"next to Play", 32902, 0},
      {"Exit in the high word only", MAKEWPARAM(0, WireFacts::kExitCommand), 0},
      {"all ones", 0xFFFF, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DWORD_PTR result = 99;
    ASSERT_TRUE(send(WM_COMMAND, c.wParam, 0, result));
    EXPECT_EQ(result, static_cast<DWORD_PTR>(c.result));
  }
  EXPECT_TRUE(player_.running());
  EXPECT_EQ(aboutBoxOf(player_.id()), nullptr);
  EXPECT_TRUE(iconShown(window_));
}

// What the player sees of a shell that restarts: its icon is gone, then
// the new taskbar broadcasts "TaskbarCreated". The icon must come back with
// a working menu, since it is the only way to Exit.
TEST_F(TrayMenu, IconComesBackWhenTheTaskbarIsCreatedAgain) {
  NOTIFYICONDATAA gone{};
  gone.cbSize = NOTIFYICONDATAA_V1_SIZE;
  gone.hWnd = window_;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &gone));
  ASSERT_FALSE(iconShown(window_));

  DWORD_PTR result = 0;
  ASSERT_TRUE(send(RegisterWindowMessageA("TaskbarCreated"), 0, 0, result));
  ASSERT_TRUE(pumpUntil([&] { return iconShown(window_); }, 10000)) << "the icon did not return";

  RECT bar;
  ASSERT_TRUE(GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &bar));
  clickAt(bar.right - 10, (bar.top + bar.bottom) / 2, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  HWND menu = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (menu = visibleMenuOf(thread_)) != nullptr; }, 10000));
  // Up from no selection is the last item, "Exit".
  PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  DWORD code = kNotYetEnded;
  ASSERT_TRUE(player_.waitExit(code));
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(iconShown(window_));
}

TEST_F(TrayMenu, ExitRemovesTheIconAndEndsWithZero) {
  // The id is the low word alone, whatever the notification code above it.
  PostMessageA(window_, WM_COMMAND, MAKEWPARAM(WireFacts::kExitCommand, 1), 0);
  DWORD code = kNotYetEnded;
  ASSERT_TRUE(player_.waitExit(code));
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(iconShown(window_));
}

}  // namespace
