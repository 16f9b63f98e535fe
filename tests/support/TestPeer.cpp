// TestPeer: the test side of the peer protocol, written from the wire rules
// alone so that it checks the player rather than sharing its code.
#include "TestPeer.h"

#include <cstring>

#include "TestWindow.h"

namespace {

constexpr UINT kNameQuery = WireFacts::kNameQuery;

bool isName(ULONG_PTR kind) { return kind == 1 || kind == 2; }
bool isEvent(ULONG_PTR kind) { return kind == 3 || kind == 4; }

}  // namespace

TestPeer::TestPeer(std::string uniqueName, std::string displayName, const TestPeerOptions& options)
    : uniqueName_(std::move(uniqueName)), displayName_(std::move(displayName)), options_(options) {
  // The class may be registered already with another procedure (the
  // player's, in tests that run it here): ours is set on the window.
  window_ = makeWindow(options_.windowClass, DefWindowProcA, nullptr,
                       options_.title ? options_.title : displayName_.c_str());
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestPeer::Proc));
}

TestPeer::~TestPeer() {
  // Cleared first, so the messages DestroyWindow sends go to DefWindowProcA and not into a peer
  // that is being destroyed.
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT CALLBACK TestPeer::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* peer = reinterpret_cast<TestPeer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (peer == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return peer->handle(message, wParam, lParam);
}

LRESULT TestPeer::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA)
    return receive(*reinterpret_cast<const COPYDATASTRUCT*>(lParam), reinterpret_cast<HWND>(wParam));
  if (message == kNameQuery) {
    ++queriesSeen;
    const HWND asker = reinterpret_cast<HWND>(wParam);
    return script ? script(asker, lParam) : answer(asker, lParam);
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT TestPeer::receive(const COPYDATASTRUCT& data, HWND sender) {
  ReceivedText text{data.dwData, std::string(static_cast<const char*>(data.lpData), data.cbData),
                    sender};
  if (isName(text.kind)) {
    lastReply_ = text.bytes;
    ++namesSeen;
  }
  if (isEvent(text.kind)) ++textsSeen;
  if (onText) onText(text);
  const bool hang = hangInTexts && (hangInEveryText || isEvent(text.kind));
  if (options_.keepTexts) received_.push_back(std::move(text));
  if (hang) WaitForSingleObject(hangInTexts, kLongestHangMs);
  return 1;
}

LRESULT TestPeer::answer(HWND asker, LPARAM which) {
  if (hangOnQueryMs) Sleep(hangOnQueryMs);  // a slow peer, not a wait of the test
  if (hangInQueries) {
    WaitForSingleObject(hangInQueries, kLongestHangMs);
    return 0;
  }
  if (!answerQueries || (which != 1 && which != 2)) return 0;
  if (beforeAnswer) beforeAnswer(asker, which);
  sendName(asker, which);
  if (afterAnswer) afterAnswer(asker, which);
  return 1;
}

void TestPeer::sendName(HWND asker, LPARAM which, HWND from) {
  const std::string& name =
      which == 1 ? displayName_ : (answerAs.empty() ? uniqueName_ : answerAs);
  COPYDATASTRUCT data{static_cast<ULONG_PTR>(which), static_cast<DWORD>(name.size() + 1),
                      const_cast<char*>(name.c_str())};
  if (options_.answerTimeoutMs == 0)
    SendMessageA(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                 reinterpret_cast<LPARAM>(&data));
  else
    SendMessageTimeoutA(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                        reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                        options_.answerTimeoutMs, nullptr);
}

std::vector<std::string> TestPeer::messages() const {
  std::vector<std::string> texts;
  for (const auto& r : received_) {
    if (!isEvent(r.kind)) continue;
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
  // Written on failure too, as 0 when no answer came; only the return value tells a failed send
  // from an answer of 0.
  if (result) *result = static_cast<LRESULT>(answer);
  return ok != 0;
}

bool TestPeer::sendText(HWND target, ULONG_PTR kind, const std::string& text, LRESULT* result) {
  return sendCopyData(target, kind, text.c_str(), static_cast<DWORD>(text.size() + 1), result);
}

bool TestPeer::queryName(HWND target, LPARAM which, std::string& name, LRESULT* result) {
  // An old reply must not pass for the new one. The target's WM_COPYDATA reaches handle while the
  // call below is still waiting, and fills lastReply_ before it returns.
  lastReply_.clear();
  DWORD_PTR answer = 0;
  LRESULT ok = SendMessageTimeoutA(target, kNameQuery, reinterpret_cast<WPARAM>(window_), which,
                                   SMTO_ABORTIFHUNG, 5000, &answer);
  if (result) *result = static_cast<LRESULT>(answer);
  if (!ok || answer == 0) return false;
  // The bytes are taken as sent, so a NUL the target included is part of name. On a refusal or
  // time-out, name stays unchanged.
  name = lastReply_;
  return true;
}
