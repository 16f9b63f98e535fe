// The helper's peer window, written from the wire rules alone (as the
// tests' own peer is) so that it checks the player rather than sharing its
// code. A hang waits on an event instead of sleeping so that the test can
// end it the moment it has seen what it needed.
#include "HelperWindow.h"

#include <thread>

#include "../EventLetters.h"
#include "PumpUntil.h"
#include "WireFacts.h"

namespace {

constexpr const char* kClass = WireFacts::kPeerClass;
constexpr UINT kNameQuery = WireFacts::kNameQuery;
using WireFacts::kQueryName;
using WireFacts::kQueryUniqueName;

HelperConfig config;
HWND ownWindow = nullptr;
std::string received;
int queries = 0;
int selfAsks = 0, selfAnswers = 0;
bool nesting = false;  // inside the menu command of NestCommand

void hang() { WaitForSingleObject(config.release, kLongestHangMs); }

void sendName(HWND from, HWND to, ULONG_PTR kind, const std::string& name) {
  COPYDATASTRUCT data{kind, static_cast<DWORD>(name.size() + 1), const_cast<char*>(name.c_str())};
  SendMessageTimeoutA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                      reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, nullptr);
}

// A name text from a window of another thread, while the asker still waits
// for our query to return: it is handled inside that wait, after our answer.
void sendStray(HWND asker) {
  std::thread other([asker] {
    HWND own =
        CreateWindowExA(0, "STATIC", "stray", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    sendName(own, asker, 2, config.stray);
    DestroyWindow(own);
  });
  other.join();
}

// The asker serves the command inside its query to us: whatever it does
// then (a delivery walk of its own that asks us again) runs inside that query.
void sendNestedCommand(HWND asker) {
  static bool sent = false;
  if (sent) return;
  sent = nesting = true;
  SendMessageTimeoutA(asker, WM_COMMAND, config.nestCommand, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  nesting = false;
}

// Answers in the order the queries came, from whichever handler runs next:
// the outer query's answer is sent while the nested query waits.
LRESULT oweAnswers(HWND asker, const std::string& name) {
  static int owed = 0;
  ++owed;
  sendNestedCommand(asker);  // the nested query comes in here, and pays
  for (; owed > 0; --owed) sendName(ownWindow, asker, 2, name);
  return 1;
}

LRESULT answerQuery(HWND asker, LPARAM which) {
  ++queries;
  if (config.misbehaviour == Misbehaviour::HangOnQuery) {
    hang();
    return 0;
  }
  if (which != kQueryName && which != kQueryUniqueName) return 0;
  if (nesting && config.refuseNested) return 0;
  const std::string& name = which == kQueryName
                                ? std::string("e2e peer")
                                : (config.answerAs.empty() ? config.uniqueName : config.answerAs);
  if (config.misbehaviour == Misbehaviour::NestCommand && config.oweAnswers &&
      which == kQueryUniqueName)
    return oweAnswers(asker, name);
  if (config.askAskerItself && which == kQueryUniqueName) {
    DWORD_PTR result = 0;
    ++selfAsks;
    if (SendMessageTimeoutA(asker, kNameQuery, reinterpret_cast<WPARAM>(asker), kQueryUniqueName,
                            SMTO_ABORTIFHUNG, 5000, &result) &&
        result != 0)
      ++selfAnswers;
  }
  sendName(config.anonymous ? nullptr : ownWindow, asker, static_cast<ULONG_PTR>(which), name);
  if (config.misbehaviour == Misbehaviour::StrayAfterAnswer && which == kQueryUniqueName)
    sendStray(asker);
  if (config.misbehaviour == Misbehaviour::NestCommand && which == kQueryUniqueName)
    sendNestedCommand(asker);
  if (config.misbehaviour == Misbehaviour::VanishAfterQuery && which == kQueryUniqueName) {
    // The asker's query returns 1 now; its text then finds no one here.
    ReplyMessage(1);
    TerminateProcess(GetCurrentProcess(), 0);
  }
  return 1;
}

LRESULT receiveText(const COPYDATASTRUCT& data) {
  if (config.misbehaviour == Misbehaviour::HangOnEveryText) hang();
  if (data.dwData != 3 && data.dwData != 4) return 1;
  std::string text(static_cast<const char*>(data.lpData), data.cbData);
  if (!text.empty() && text.back() == '\0') text.pop_back();
  received += eventLetter(text);
  if (config.misbehaviour == Misbehaviour::HangOnText) hang();
  return 1;
}

LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNameQuery) return answerQuery(reinterpret_cast<HWND>(wParam), lParam);
  if (message == WM_COPYDATA) return receiveText(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

namespace HelperWindow {

bool create(const HelperConfig& wanted) {
  config = wanted;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClass;
  if (!RegisterClassExA(&windowClass)) return false;
  const std::string title = "e2e-peer-" + std::to_string(GetCurrentProcessId());
  ownWindow = CreateWindowExA(0, kClass, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                              nullptr, windowClass.hInstance, nullptr);
  return ownWindow != nullptr;
}

HWND window() { return ownWindow; }
const std::string& letters() { return received; }
int queriesSeen() { return queries; }
int selfAsks() { return ::selfAsks; }
int selfAnswers() { return ::selfAnswers; }

bool serveUntil(bool (*done)(), DWORD timeoutMs, HANDLE wake) {
  return pumpUntil(done, timeoutMs, INFINITE, wake);
}

}  // namespace HelperWindow
