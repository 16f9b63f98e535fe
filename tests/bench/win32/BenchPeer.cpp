// BenchPeer. Each window keeps its unique name in its user data; the
// counters are shared, because only one thing is measured at a time.
#include "BenchPeer.h"

#include "BenchSupport.h"

namespace {

int texts = 0;
int names = 0;
std::string last;

// Each window's own record, in its user data.
struct Peer {
  std::string uniqueName;
  int asked = 0;  // name queries answered
};

Peer* peerOf(HWND window) {
  return reinterpret_cast<Peer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT answerQuery(HWND window, HWND asker, LPARAM which) {
  Peer* peer = peerOf(window);
  if (which != Bench::kUniqueName || peer == nullptr) return 0;
  const std::string& name = peer->uniqueName;
  COPYDATASTRUCT data{2, static_cast<DWORD>(name.size() + 1), const_cast<char*>(name.c_str())};
  SendMessageTimeoutA(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                      reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, nullptr);
  ++peer->asked;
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
  if (window)
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Peer{uniqueName}));
  return window;
}

void destroy(HWND window) {
  delete peerOf(window);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

int received() { return texts; }
const std::string& lastText() { return last; }
int answers() { return names; }
int asked(HWND window) {
  const Peer* peer = peerOf(window);
  return peer != nullptr ? peer->asked : 0;
}

bool sendText(HWND from, HWND target, const std::string& text) {
  COPYDATASTRUCT data{3, static_cast<DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(target, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                             reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000,
                             &result) != 0 &&
         result == 1;
}

}  // namespace BenchPeer
