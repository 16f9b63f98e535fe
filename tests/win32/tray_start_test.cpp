// What start-up asks of Windows that Wine does not check, through the
// seams: COM as a single-threaded apartment without OLE1's DDE, and the
// message filter of an elevated player, which lets exactly the shell's
// "TaskbarCreated" in from lower integrity and never a peer message. And
// the race of two starts that stand in for a player hung on its way out.
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>
#include <vector>

#include "app/AppSeams.h"
#include "app/PlayerApp.h"
#include "app/SingleInstance.h"

namespace {

struct FilterCall {
  HWND window;  // null for the process-wide filter
  UINT message;
  DWORD action;
  bool operator==(const FilterCall&) const = default;
};
std::vector<FilterCall> filterCalls;

BOOL WINAPI recordWindowFilter(HWND window, UINT message, DWORD action, void* status) {
  EXPECT_EQ(status, nullptr);
  filterCalls.push_back({window, message, action});
  return TRUE;
}
BOOL WINAPI recordProcessFilter(UINT message, DWORD action) {
  filterCalls.push_back({nullptr, message, action});
  return TRUE;
}

class TrayStart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitialize(nullptr);
    ASSERT_NE(thePlayerApp.InitApplication(GetModuleHandleA(nullptr)), 0);
  }
  void TearDown() override { ResetAppSeams(); }
};

// The whole start-up sequence, with the filter calls of each Windows
// generation: the window's own filter from 7 on, the process's on Vista,
// none on XP (which has no filter, and loads the exe without them).
TEST_F(TrayStart, OnlyTaskbarCreatedIsLetThroughTheFilter) {
  struct Case {
    const char* name;
    bool windowFilter, processFilter;
    bool windowScoped;  // the one call goes to the window's filter
  };
  // clang-format off
  const Case cases[] = {
      {"Windows 7 and later", true, true, true},
      {"Vista", false, true, false},
      {"XP", false, false, false},
  };
  // clang-format on
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    theAppSeams.filterForWindow = c.windowFilter ? recordWindowFilter : nullptr;
    theAppSeams.filterForProcess = c.processFilter ? recordProcessFilter : nullptr;
    filterCalls.clear();
    ASSERT_EQ(thePlayerApp.InitInstance(GetModuleHandleA(nullptr)), 1);
    std::vector<FilterCall> expected;
    if (c.windowScoped)
      expected.push_back({thePlayerApp.window, taskbarCreated, 1});
    else if (c.processFilter)
      expected.push_back({nullptr, taskbarCreated, 1});
    EXPECT_EQ(filterCalls, expected);
    for (const FilterCall& call : filterCalls) {
      EXPECT_NE(call.message, static_cast<UINT>(WM_COPYDATA));
      EXPECT_NE(call.message, static_cast<UINT>(WM_USER + 7)) << "the name query";
    }
    DestroyWindow(thePlayerApp.window);
    MSG quit;  // the WM_QUIT that WM_DESTROY posts
    while (PeekMessageA(&quit, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&quit);
  }
}

// The filter functions are looked up, not imported: each Windows gives
// what it has (Wine has both).
TEST_F(TrayStart, TheFilterFunctionsAreFoundAtRunTime) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  const AppSeams found = DefaultAppSeams();
  EXPECT_EQ(reinterpret_cast<void*>(found.filterForWindow),
            reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilterEx")));
  EXPECT_EQ(reinterpret_cast<void*>(found.filterForProcess),
            reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilter")));
}

std::vector<DWORD> comModels;
HRESULT WINAPI refuseCom(LPVOID reserved, DWORD model) {
  EXPECT_EQ(reserved, nullptr);
  comModels.push_back(model);
  return E_OUTOFMEMORY;
}

// The model asked, seen through a COM that refuses: the start then ends
// with -1 before anything else happens.
TEST_F(TrayStart, ComIsASingleThreadedApartmentWithoutOle1Dde) {
  theAppSeams.comInitialize = refuseCom;
  thePlayerApp.window = nullptr;
  EXPECT_EQ(thePlayerApp.Run(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWDEFAULT), -1);
  ResetAppSeams();
  EXPECT_EQ(comModels, std::vector<DWORD>{COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE});
  EXPECT_EQ(comModels.front(), 0x6u);
  EXPECT_EQ(thePlayerApp.window, nullptr);
}

// Two starts whose wait for a hung holder runs out at the same moment:
// exactly one stands in for it. Threads of this process play the starts
// (a mutex is owned by a thread); each stays until both have their answer,
// since a thread's end would hand its stand-in mutex to the other.
TEST(SingleInstanceWait, OfTwoStartsThatWaitedInVainOneRuns) {
  HANDLE held = CreateMutexA(nullptr, TRUE, SingleInstance::MutexName().c_str());
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(FindWindowA("Vek_Quilm_001", "Quilm Player"), nullptr);
  HANDLE answered[2] = {CreateEventA(nullptr, TRUE, FALSE, nullptr),
                        CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  HANDLE leave = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  bool runs[2] = {};
  std::vector<std::thread> starts;
  for (int i = 0; i < 2; ++i)
    starts.emplace_back([&, i] {
      runs[i] = SingleInstance::Acquire(300);
      SetEvent(answered[i]);
      WaitForSingleObject(leave, INFINITE);
    });
  EXPECT_EQ(WaitForMultipleObjects(2, answered, TRUE, 20000), WAIT_OBJECT_0);
  SetEvent(leave);
  for (std::thread& start : starts) start.join();
  EXPECT_NE(runs[0], runs[1]) << "both ran, or neither";
  for (HANDLE event : answered) CloseHandle(event);
  CloseHandle(leave);
  ReleaseMutex(held);
  CloseHandle(held);
}

}  // namespace
