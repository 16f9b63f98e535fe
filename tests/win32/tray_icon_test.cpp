// The tray icon's records, byte for byte, and adding and removing the icon
// for a window of this process in the real notification area of Wine's
// virtual desktop.
#include <gtest/gtest.h>
#include "TrayProbe.h"
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>

#include "app/PlayerApp.h"
#include "app/TrayIcon.h"

namespace {

// All bytes of the record from offset `from` on are zero.
bool zeroFrom(const TrayIcon::Record& record, size_t from) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  for (size_t i = from; i < sizeof record; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

TEST(TrayIconRecord, AddRecordFillsTheFirstFormAndNothingElse) {
  HWND window = reinterpret_cast<HWND>(0x1234);
  HICON icon = reinterpret_cast<HICON>(0x5678);
  TrayIcon::Record record = TrayIcon::AddRecord(window, icon, 0xC0DE);
  EXPECT_EQ(record.cbSize, 88u);
  EXPECT_EQ(offsetof(NOTIFYICONDATAA, szTip) + 64, 88u);
  EXPECT_EQ(record.hWnd, window);
  EXPECT_EQ(record.uID, 0u);
  EXPECT_EQ(record.uFlags, 7u);
  EXPECT_EQ(record.uFlags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_EQ(record.uCallbackMessage, 0xC0DEu);
  EXPECT_EQ(record.hIcon, icon);
  EXPECT_EQ(std::memcmp(record.szTip, "Quilm Player", 13), 0);
  EXPECT_TRUE(zeroFrom(record, offsetof(NOTIFYICONDATAA, szTip) + 13));
}

TEST(TrayIconRecord, DeleteRecordNamesOnlyTheOwnerAndId) {
  HWND window = reinterpret_cast<HWND>(0x1234);
  TrayIcon::Record record = TrayIcon::DeleteRecord(window);
  EXPECT_EQ(record.cbSize, 88u);
  EXPECT_EQ(record.hWnd, window);
  EXPECT_TRUE(zeroFrom(record, offsetof(NOTIFYICONDATAA, uID)));
}

class TrayIconOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(taskbarReady()) << "no notification area";
    window_ = CreateWindowExA(0, "STATIC", "tray icon test", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    thePlayerApp.window = window_;
    thePlayerApp.instance = GetModuleHandleA(nullptr);
    thePlayerApp.trayMessage = 0;
  }
  void TearDown() override {
    if (window_) {
      TrayIcon::Record record = TrayIcon::DeleteRecord(window_);
      TrayIcon::Notify(NIM_DELETE, record);
      DestroyWindow(window_);
    }
    thePlayerApp.window = nullptr;
    thePlayerApp.trayMessage = 0;
  }
  HWND window_ = nullptr;
};

TEST_F(TrayIconOnDesktop, AddThenRemoveWhileTheWindowLives) {
  ASSERT_FALSE(iconShown(window_));
  thePlayerApp.AddTrayIcon();
  EXPECT_NE(thePlayerApp.trayMessage, 0u);
  EXPECT_EQ(thePlayerApp.trayMessage, RegisterWindowMessageA("KQuilm Player UI Event"));
  EXPECT_TRUE(iconShown(window_));

  thePlayerApp.RemoveTrayIcon();
  ASSERT_TRUE(IsWindow(window_));
  EXPECT_FALSE(iconShown(window_));
}

}  // namespace
