// The tray icon's records, byte for byte, and adding and removing the icon
// for a window of this process in the real notification area of Wine's
// virtual desktop.
#include <gtest/gtest.h>
#include "TrayProbe.h"
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "WireFacts.h"
#include "app/AboutBox.h"
#include "app/AppSeams.h"
#include "app/PlayerApp.h"
#include "app/TrayIcon.h"
#include "resources/ResourceIds.h"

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
  EXPECT_EQ(std::memcmp(record.szTip, WireFacts::kPlayerTitle, sizeof WireFacts::kPlayerTitle), 0);
  EXPECT_TRUE(zeroFrom(record, offsetof(NOTIFYICONDATAA, szTip) + 13));
}

TEST(TrayIconRecord, DeleteRecordNamesOnlyTheOwnerAndId) {
  HWND window = reinterpret_cast<HWND>(0x1234);
  TrayIcon::Record record = TrayIcon::DeleteRecord(window);
  EXPECT_EQ(record.cbSize, 88u);
  EXPECT_EQ(record.hWnd, window);
  EXPECT_TRUE(zeroFrom(record, offsetof(NOTIFYICONDATAA, uID)));
}

// An icon's size, and whether its colour bitmap blends (has alpha strictly
// between 0 and 255 somewhere): only the 32-bit images do, so a blending
// icon was drawn from one of them rather than from the 16-colour image.
struct IconLook {
  int width = 0, height = 0;
  bool blends = false;
};

IconLook lookOf(HICON icon) {
  IconLook look;
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return look;
  BITMAP colour{};
  GetObjectA(info.hbmColor, sizeof colour, &colour);
  look.width = colour.bmWidth;
  look.height = colour.bmHeight;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = look.width;
  format.bmiHeader.biHeight = -look.height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  std::vector<RGBQUAD> pixels(static_cast<size_t>(look.width) * look.height);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, info.hbmColor, 0, look.height, pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  for (const RGBQUAD& p : pixels)
    if (p.rgbReserved != 0 && p.rgbReserved != 255) look.blends = true;
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return look;
}

// The tray's icon comes at the small-icon size of the DPI, the About box's
// at the large-icon size, each from the 32-bit image made for it.
TEST(TrayIconImage, EachLoaderTakesTheImageOfItsSystemSize) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  struct Case {
    const char* name;
    HICON (*load)(HINSTANCE);
    int width, height;
  };
  const Case cases[] = {
      {"tray", [](HINSTANCE i) { return TrayIcon::LoadSmallIcon(i, TrayIcon::SmallIconSize(0)); },
       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)},
      {"About box", LoadLargeIcon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HICON icon = c.load(instance);
    ASSERT_NE(icon, nullptr);
    IconLook look = lookOf(icon);
    EXPECT_EQ(look.width, c.width);
    EXPECT_EQ(look.height, c.height);
    EXPECT_TRUE(look.blends);
    DestroyIcon(icon);
  }
}

// The About box shows the icon it loaded, not the template's pick, and
// gives it back when it closes.
TEST(TrayIconImage, TheAboutBoxShowsTheLargeIcon) {
  HWND box =
      CreateDialogParamA(GetModuleHandleA(nullptr), kAboutBoxName, nullptr, AboutDialogProc, 0);
  ASSERT_NE(box, nullptr);
  auto icon = reinterpret_cast<HICON>(SendDlgItemMessageA(box, IDC_ABOUT_ICON, STM_GETICON, 0, 0));
  IconLook look = lookOf(icon);
  EXPECT_EQ(look.width, GetSystemMetrics(SM_CXICON));
  EXPECT_TRUE(look.blends);
  DestroyWindow(box);
  ICONINFO gone{};
  EXPECT_FALSE(GetIconInfo(icon, &gone)) << "the box's icon outlived the box";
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
    ResetAppSeams();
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

// Every notify call the player makes, passed on to the real shell.
struct NotifyCall {
  DWORD action;
  HICON icon;
  BOOL result;
};
std::vector<NotifyCall> notifyCalls;
BOOL WINAPI recordNotify(DWORD action, NOTIFYICONDATAA* record) {
  const BOOL result = Shell_NotifyIconA(action, record);
  notifyCalls.push_back({action, record->hIcon, result});
  return result;
}

// A change of scale reloads the icon at the small-icon size of the new
// DPI, drawn from the image made for it, and hands it to the shell; a
// setting change that leaves the size as it was leaves the icon.
TEST_F(TrayIconOnDesktop, ANewDpiReloadsTheIconAtItsSize) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    int size;  // 0: the icon stays
  };
  constexpr UINT kDpiChanged = 0x02E0;
  // clang-format off
  const Case cases[] = {
      {"150 %", kDpiChanged, MAKEWPARAM(144, 144), 24},
      {"125 %", kDpiChanged, MAKEWPARAM(120, 120), 20},
      {"175 %", kDpiChanged, MAKEWPARAM(168, 168), 28},
      {"200 %", kDpiChanged, MAKEWPARAM(192, 192), 32},
      {"100 %, as loaded", kDpiChanged, MAKEWPARAM(96, 96), 0},
      {"another setting", WM_SETTINGCHANGE, 0, 0},
  };
  // clang-format on
  ASSERT_NE(theAppSeams.metricsForDpi, nullptr) << "Wine has GetSystemMetricsForDpi";
  theAppSeams.trayNotify = recordNotify;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    thePlayerApp.RemoveTrayIcon();
    thePlayerApp.AddTrayIcon();
    ASSERT_TRUE(iconShown(window_));
    ASSERT_EQ(thePlayerApp.trayRetriesLeft, 0) << "the shell took the add";
    ASSERT_EQ(thePlayerApp.trayIconSize, 16);
    const HICON before = thePlayerApp.trayIcon;
    notifyCalls.clear();
    RECT suggested{0, 0, 10, 10};
    EXPECT_EQ(
        thePlayerApp.WindowProc(window_, c.message, c.wParam, reinterpret_cast<LPARAM>(&suggested)),
        0);
    if (c.size == 0) {
      EXPECT_EQ(thePlayerApp.trayIcon, before);
      EXPECT_TRUE(notifyCalls.empty());
      continue;
    }
    EXPECT_EQ(thePlayerApp.trayIconSize, c.size);
    IconLook look = lookOf(thePlayerApp.trayIcon);
    EXPECT_EQ(look.width, c.size);
    EXPECT_EQ(look.height, c.size);
    EXPECT_TRUE(look.blends);
    ASSERT_EQ(notifyCalls.size(), 1u);
    EXPECT_EQ(notifyCalls[0].action, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(notifyCalls[0].icon, thePlayerApp.trayIcon);
    EXPECT_TRUE(notifyCalls[0].result) << "the shell did not take the new image";
    ICONINFO gone{};
    EXPECT_FALSE(GetIconInfo(before, &gone)) << "the old image was kept";
  }
}

}  // namespace
