// TestPeer: the test side of the peer protocol, written from the wire rules
// alone so that it checks the player rather than sharing its code.
#include "TestPeer.h"

#include <cstring>

#include "TestWindow.h"
#include "WireFacts.h"

namespace {

constexpr const char* kClass = WireFacts::kPeerClass;
constexpr UINT kNameQuery = WireFacts::kNameQuery;

}  // namespace

TestPeer::TestPeer(std::string uniqueName, std::string displayName)
    : uniqueName_(std::move(uniqueName)), displayName_(std::move(displayName)) {
  // The class may be registered already with another procedure (the
  // player's, in tests that run it here): ours is set on the window.
  window_ = makeWindow(kClass, DefWindowProcA, nullptr, displayName_.c_str());
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestPeer::Proc));
}

TestPeer::~TestPeer() {
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT CALLBACK TestPeer::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* peer = reinterpret_cast<TestPeer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (peer == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return peer->handle(message, wParam, lParam);
}

LRESULT TestPeer::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::string bytes(static_cast<const char*>(data->lpData), data->cbData);
    if (data->dwData == 1 || data->dwData == 2) lastReply_ = bytes;
    received_.push_back({data->dwData, std::move(bytes), reinterpret_cast<HWND>(wParam)});
    return 1;
  }
  if (message == kNameQuery) {
    ++queriesSeen;
    if (hangOnQueryMs) Sleep(hangOnQueryMs);
    if (!answerQueries) return 0;
    const std::string& name =
        lParam == 1 ? displayName_ : (answerAs.empty() ? uniqueName_ : answerAs);
    if (lParam != 1 && lParam != 2) return 0;
    COPYDATASTRUCT data{static_cast<ULONG_PTR>(lParam), static_cast<DWORD>(name.size() + 1),
                        const_cast<char*>(name.c_str())};
    SendMessageA(reinterpret_cast<HWND>(wParam), WM_COPYDATA, reinterpret_cast<WPARAM>(window_),
                 reinterpret_cast<LPARAM>(&data));
    if (afterAnswer) afterAnswer(reinterpret_cast<HWND>(wParam), lParam);
    return 1;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

std::vector<std::string> TestPeer::messages() const {
  std::vector<std::string> texts;
  for (const auto& r : received_) {
    if (r.kind != 3 && r.kind != 4) continue;
    std::string text = r.bytes;
    if (!text.empty() && text.back() == '\0') text.pop_back();
    texts.push_back(text);
  }
  return texts;
}

bool TestPeer::sendCopyData(HWND target, ULONG_PTR kind, const void* bytes, DWORD size,
                            LRESULT* result, UINT timeoutMs) {
  COPYDATASTRUCT data{kind, size, const_cast<void*>(bytes)};
  DWORD_PTR answer = 0;
  LRESULT ok =
      SendMessageTimeoutA(target, WM_COPYDATA, reinterpret_cast<WPARAM>(window_),
                          reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, timeoutMs, &answer);
  if (result) *result = static_cast<LRESULT>(answer);
  return ok != 0;
}

bool TestPeer::sendText(HWND target, ULONG_PTR kind, const std::string& text, LRESULT* result) {
  return sendCopyData(target, kind, text.c_str(), static_cast<DWORD>(text.size() + 1), result);
}

bool TestPeer::queryName(HWND target, LPARAM which, std::string& name, LRESULT* result) {
  lastReply_.clear();
  DWORD_PTR answer = 0;
  LRESULT ok = SendMessageTimeoutA(target, kNameQuery, reinterpret_cast<WPARAM>(window_), which,
                                   SMTO_ABORTIFHUNG, 5000, &answer);
  if (result) *result = static_cast<LRESULT>(answer);
  if (!ok || answer == 0) return false;
  name = lastReply_;
  return true;
}
