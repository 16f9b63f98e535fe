// BenchPeer. Each window keeps its unique name in its user data; the
// counters are shared, because only one thing is measured at a time.
#include "BenchPeer.h"

#include "BenchSupport.h"

namespace {

int texts = 0;
int names = 0;
std::string last;

// The name goes out as kind 2 with its NUL, and the send returns before the query does, so an
// asker whose query gives 1 already has its answer unless that send failed or timed out. A window
// without a name yet gives 0.
LRESULT answerQuery(HWND window, HWND asker, LPARAM which) {
  const auto* name = reinterpret_cast<const std::string*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (which != Bench::kUniqueName || name == nullptr) return 0;
  COPYDATASTRUCT data{2, static_cast<DWORD>(name->size() + 1), const_cast<char*>(name->c_str())};
  SendMessageTimeoutA(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                      reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, nullptr);
  return 1;
}

LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == Bench::kNameQuery)
    return answerQuery(window, reinterpret_cast<HWND>(wParam), lParam);
  if (message == WM_COPYDATA) {
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data.dwData == 1 || data.dwData == 2) {
      ++names;
    } else if (data.dwData == 3 || data.dwData == 4) {
      // The length comes from cbData, as a text need not end in a NUL. One trailing NUL is
      // dropped: the 5 bytes of "play" and its NUL are kept as 4.
      last.assign(static_cast<const char*>(data.lpData), data.cbData);
      if (!last.empty() && last.back() == '\0') last.pop_back();
      ++texts;
    }
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

namespace BenchPeer {

HWND create(const std::string& uniqueName) {
  // The class is registered once per process, and a failure is remembered, so every later call
  // returns null too.
  static const bool registered = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = Bench::kPeerClass;
    return RegisterClassExA(&windowClass) != 0;
  }();
  if (!registered) return nullptr;
  HWND window = CreateWindowExA(0, Bench::kPeerClass, uniqueName.c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                                10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // The window owns this heap copy until destroy() frees it.
  if (window)
    SetWindowLongPtrA(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(new std::string(uniqueName)));
  return window;
}

void destroy(HWND window) {
  delete reinterpret_cast<std::string*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Cleared before DestroyWindow, so that a query arriving during the teardown finds null, not the
  // freed string.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

int received() { return texts; }
const std::string& lastText() { return last; }
int answers() { return names; }

bool sendText(HWND from, HWND target, const std::string& text) {
  COPYDATASTRUCT data{3, static_cast<DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
  DWORD_PTR result = 0;
  // True needs both a send that finished within 5 s and a receiver that returned 1.
  return SendMessageTimeoutA(target, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                             reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000,
                             &result) != 0 &&
         result == 1;
}

}  // namespace BenchPeer
