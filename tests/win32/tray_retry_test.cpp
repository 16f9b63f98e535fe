// A shell that refuses the icon (a log-on start before the taskbar takes
// icons) through the notify seam, with the real notification area of
// Wine's desktop behind it: the icon is offered again from a timer, a
// modify first, until it is in; without a taskbar the offers end, and
// "TaskbarCreated" starts them over.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "PumpUntil.h"
#include "TrayProbe.h"
#include "app/AppSeams.h"
#include "app/PlayerApp.h"
#include "app/TrayIcon.h"

namespace {

// Plays the shell from a script, one letter a call: 'r' refuses the call,
// 'l' lets the real shell do it but answers "failed" (an add that timed
// out after it took effect); past the script every call reaches the real
// shell, or is refused when refuseAfter is set. Every call is written down
// as "add", "modify" or "delete", with "+" when it succeeded, "-" if not.
struct ScriptedShell {
  static inline const char* script = "";
  static inline bool refuseAfter = false;
  static inline std::string calls;

  static BOOL WINAPI notify(DWORD action, NOTIFYICONDATAA* record) {
    char step = refuseAfter ? 'r' : 'p';
    if (*script != '\0') step = *script++;
    BOOL result = step == 'r' ? FALSE : Shell_NotifyIconA(action, record);
    if (step == 'l') result = FALSE;
    const char* name = action == NIM_ADD ? "add" : action == NIM_MODIFY ? "modify" : "delete";
    if (!calls.empty()) calls.push_back(' ');
    calls.append(name).push_back(result ? '+' : '-');
    return result;
  }
};

class TrayRetry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(taskbarReady()) << "no notification area";
    window_ = CreateWindowExA(0, "STATIC", "tray retry test", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    thePlayerApp.window = window_;
    thePlayerApp.instance = GetModuleHandleA(nullptr);
    ScriptedShell::calls.clear();
    ScriptedShell::refuseAfter = false;
    theAppSeams.trayNotify = ScriptedShell::notify;
    theAppSeams.trayRetryEveryMs = 20;
    theAppSeams.trayRetries = 3;
  }
  void TearDown() override {
    ResetAppSeams();
    thePlayerApp.RemoveTrayIcon();
    DestroyWindow(window_);
    thePlayerApp.window = nullptr;
  }
  // Waits until the offers ended (the icon is in, or they ran out).
  static bool offersEnded() {
    return pumpUntil([] { return thePlayerApp.trayRetriesLeft == 0; }, 20000, 10);
  }
  // Whether the retry's timer still runs (KillTimer finds none otherwise).
  bool retryTimerRuns() const { return KillTimer(window_, TrayIcon::kRetryTimer) != FALSE; }
  HWND window_ = nullptr;
};

TEST_F(TrayRetry, ARefusedIconIsOfferedAgainModifyFirstUntilItIsIn) {
  struct Case {
    const char* name;
    const char* script;
    bool refuseAfter;
    const char* calls;
    bool shown;
  };
  // clang-format off
  const Case cases[] = {
      {"the first add is taken", "", false, "add+", true},
      {"the shell refuses three calls", "rrr", false, "add- modify- add- modify- add+", true},
      {"the add timed out but took effect", "l", false, "add- modify+", true},
      {"no taskbar at all: three offers, then none",
       "", true, "add- modify- add- modify- add- modify- add-", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedShell::script = c.script;
    ScriptedShell::refuseAfter = c.refuseAfter;
    ScriptedShell::calls.clear();
    thePlayerApp.AddTrayIcon();
    ASSERT_TRUE(offersEnded());
    EXPECT_EQ(ScriptedShell::calls, c.calls);
    EXPECT_EQ(iconShown(window_), c.shown);
    EXPECT_FALSE(retryTimerRuns()) << "a timer outlived the offers";

    ScriptedShell::refuseAfter = false;
    thePlayerApp.RemoveTrayIcon();
    ASSERT_FALSE(iconShown(window_));
  }
}

// A taskbar that comes after the offers ran out announces itself: the
// icon is added then, and a new refusal gets offers of its own again.
TEST_F(TrayRetry, TaskbarCreatedStartsTheOffersOver) {
  ScriptedShell::refuseAfter = true;
  thePlayerApp.AddTrayIcon();
  ASSERT_TRUE(offersEnded());
  ASSERT_FALSE(iconShown(window_));

  ScriptedShell::calls.clear();
  ScriptedShell::refuseAfter = false;
  ScriptedShell::script = "r";
  ASSERT_NE(thePlayerApp.taskbarCreatedMessage, 0u);
  EXPECT_EQ(thePlayerApp.WindowProc(window_, thePlayerApp.taskbarCreatedMessage, 0, 0), 1);
  ASSERT_TRUE(offersEnded());
  EXPECT_EQ(ScriptedShell::calls, "add- modify- add+");
  EXPECT_TRUE(iconShown(window_));
  EXPECT_FALSE(retryTimerRuns());
}

// Removing the icon while offers are still due (Exit before the taskbar
// came) ends them: no timer fires for a window that is gone.
TEST_F(TrayRetry, RemovingTheIconEndsTheOffers) {
  theAppSeams.trayRetryEveryMs = 60000;
  ScriptedShell::refuseAfter = true;
  thePlayerApp.AddTrayIcon();
  ASSERT_GT(thePlayerApp.trayRetriesLeft, 0);
  thePlayerApp.RemoveTrayIcon();
  EXPECT_EQ(thePlayerApp.trayRetriesLeft, 0);
  EXPECT_FALSE(retryTimerRuns());
}

// A change of scale while the icon is still refused touches no shell: the
// next offer carries the image of the new size.
TEST_F(TrayRetry, AChangeOfScaleWaitsForTheNextOffer) {
  theAppSeams.trayRetryEveryMs = 60000;  // the test makes the offer itself
  ScriptedShell::refuseAfter = true;
  thePlayerApp.AddTrayIcon();
  ASSERT_GT(thePlayerApp.trayRetriesLeft, 0);
  EXPECT_EQ(thePlayerApp.WindowProc(window_, 0x02E0, MAKEWPARAM(144, 144), 0), 0);
  EXPECT_EQ(thePlayerApp.trayIconSize, 24);
  EXPECT_EQ(ScriptedShell::calls, "add-");

  ScriptedShell::refuseAfter = false;
  thePlayerApp.RetryTrayIcon();
  EXPECT_EQ(ScriptedShell::calls, "add- modify- add+");
  EXPECT_TRUE(iconShown(window_));
  EXPECT_FALSE(retryTimerRuns());
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(thePlayerApp.trayIcon, &info));
  BITMAP colour{};
  GetObjectA(info.hbmColor, sizeof colour, &colour);
  EXPECT_EQ(colour.bmWidth, 24);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

}  // namespace
