// PlayerApp::ShowTrayMenu in this process, with the resources linked into
// the test exe: the real popup opens beside the taskbar with the seven
// items, its owner is the foreground window while it is open (or a click
// elsewhere would not close it), and a WM_NULL is posted after it closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>
#include <vector>

#include "MenuWindow.h"
#include "PumpUntil.h"
#include "TrayProbe.h"
#include "app/PlayerApp.h"

namespace {

// Removes every queued message of the window; true when one was WM_NULL.
bool drainFindsNull(HWND window) {
  bool sawNull = false;
  MSG message;
  while (PeekMessageA(&message, window, 0, 0, PM_REMOVE))
    if (message.message == WM_NULL) sawNull = true;
  return sawNull;
}

// What a second thread saw while the menu was open.
struct OpenMenu {
  bool appeared = false;
  int itemCount = -1;
  std::vector<UINT> ids;
  HWND foreground = nullptr;
  RECT rect{};
  bool closed = false;
};

class TrayMenuInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(taskbarReady());
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TrayMenuTestOwner";
    RegisterClassA(&windowClass);
    owner_ = CreateWindowExA(0, "TrayMenuTestOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner_, nullptr);
    drainFindsNull(owner_);
    thePlayerApp.window = owner_;
    thePlayerApp.instance = GetModuleHandleA(nullptr);
    // As in the player, the menu belongs to an icon: Wine's taskbar has no
    // size until it holds one.
    thePlayerApp.AddTrayIcon();
  }
  void TearDown() override {
    thePlayerApp.RemoveTrayIcon();
    thePlayerApp.window = nullptr;
    if (owner_) DestroyWindow(owner_);
  }

  // Opens the menu on this thread while another thread looks at it and
  // then ends it the way the platform's default handling does.
  OpenMenu openAndCancel() {
    OpenMenu seen;
    const DWORD thread = GetCurrentThreadId();
    // The watcher owns no windows, so its waits pump nothing of this thread's.
    std::thread watcher([&] {
      HWND menu = nullptr;
      seen.appeared =
          pumpUntil([&] { return (menu = visibleMenuOf(thread)) != nullptr; }, 10000, 10);
      if (!seen.appeared) return;
      HMENU handle = reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0));
      seen.itemCount = GetMenuItemCount(handle);
      for (int i = 0; i < seen.itemCount; ++i) seen.ids.push_back(GetMenuItemID(handle, i));
      seen.foreground = GetForegroundWindow();
      GetWindowRect(menu, &seen.rect);
      SendMessageA(owner_, WM_CANCELMODE, 0, 0);
      seen.closed = pumpUntil([&] { return !IsWindowVisible(menu); }, 5000, 10);
      if (!seen.closed) PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    thePlayerApp.ShowTrayMenu();
    watcher.join();
    return seen;
  }

  HWND owner_ = nullptr;
};

TEST_F(TrayMenuInProcess, OpensBesideTheTaskbarWithTheSevenItems) {
  RECT bar, desk;
  ASSERT_TRUE(GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &bar));
  GetWindowRect(GetDesktopWindow(), &desk);

  OpenMenu seen = openAndCancel();
  ASSERT_TRUE(seen.appeared);
  EXPECT_EQ(seen.itemCount, 7);
  EXPECT_EQ(seen.ids, (std::vector<UINT>{32901, 101, 32900, 40001, 0, 303, 106}));
  EXPECT_TRUE(seen.closed);
  // Opened at the taskbar's right end; the platform pulls it inside the
  // screen, so its right edge meets the desktop's.
  EXPECT_EQ(seen.rect.right, desk.right);
  EXPECT_GE(seen.rect.bottom, bar.top);
}

TEST_F(TrayMenuInProcess, OwnerIsForegroundWhileOpenAndGetsWmNullAfter) {
  OpenMenu seen = openAndCancel();
  ASSERT_TRUE(seen.appeared);
  EXPECT_EQ(seen.foreground, owner_);
  EXPECT_TRUE(drainFindsNull(owner_));
}

TEST_F(TrayMenuInProcess, ModuleWithoutTheMenuShowsNothing) {
  thePlayerApp.instance = GetModuleHandleA("kernel32.dll");
  thePlayerApp.ShowTrayMenu();  // returns at once: there is nothing to track
  EXPECT_EQ(visibleMenuOf(GetCurrentThreadId()), nullptr);
  EXPECT_FALSE(drainFindsNull(owner_));
}

}  // namespace
