// MuteWindows: the shared class with a window procedure of their own (the
// mode that makes them makes no other peer window).
#include "MuteWindows.h"

#include <string>

#include "HelperWindow.h"
#include "PumpUntil.h"
#include "WireFacts.h"

namespace {

HANDLE released = nullptr;
int queries = 0;

LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WireFacts::kNameQuery) return DefWindowProcA(window, message, wParam, lParam);
  ++queries;
  pumpUntil([] { return WaitForSingleObject(released, 0) == WAIT_OBJECT_0; }, kLongestHangMs,
            INFINITE, released);
  return 0;
}

}  // namespace

namespace MuteWindows {

bool create(int count, HANDLE release) {
  released = release;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = WireFacts::kPeerClass;
  if (!RegisterClassExA(&windowClass)) return false;
  const std::string title = "e2e-peer-" + std::to_string(GetCurrentProcessId());
  for (int i = 0; i < count; ++i) {
    const std::string name = i == 0 ? title : title + "-" + std::to_string(i);
    if (CreateWindowExA(0, windowClass.lpszClassName, name.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 10,
                        10, nullptr, nullptr, windowClass.hInstance, nullptr) == nullptr)
      return false;
  }
  return true;
}

int queriesSeen() { return queries; }

}  // namespace MuteWindows
