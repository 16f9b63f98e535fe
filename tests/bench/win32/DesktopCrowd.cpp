// DesktopCrowd. The windows are hidden, like a Quilm window's message
// window, and are never activated, so that the z-order that EnumWindows
// follows changes only through placeLast.
#include "DesktopCrowd.h"

#include <algorithm>
#include <string>

#include "BenchPeer.h"

namespace {

// Not beginning with the shared class name: the player's class test must
// turn every one of these down.
constexpr char kOtherClass[] = "Quilm_Bench_Other";

BOOL CALLBACK collect(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

DesktopCrowd::~DesktopCrowd() {
  for (HWND window : peers_) BenchPeer::destroy(window);
  for (HWND window : others_) DestroyWindow(window);
}

bool DesktopCrowd::addPeers(int count) {
  for (int i = 0; i < count; ++i) {
    HWND window = BenchPeer::create("bench_crowd_" + std::to_string(peers_.size() + 1));
    if (window == nullptr) return false;
    peers_.push_back(window);
  }
  return true;
}

bool DesktopCrowd::addOthers(int count) {
  static const bool registered = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kOtherClass;
    return RegisterClassExA(&windowClass) != 0;
  }();
  if (!registered) return false;
  for (int i = 0; i < count; ++i) {
    HWND window = CreateWindowExA(0, kOtherClass, "Bench Other", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) return false;
    others_.push_back(window);
  }
  return true;
}

bool DesktopCrowd::placeLast(HWND window) const {
  if (!SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
    return false;
  std::vector<HWND> order;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&order));
  const auto at = [&](HWND w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  const auto last = at(window);
  if (last == static_cast<long>(order.size())) return false;
  auto before = [&](HWND w) { return at(w) < last; };
  return std::all_of(peers_.begin(), peers_.end(), before) &&
         std::all_of(others_.begin(), others_.end(), before);
}
