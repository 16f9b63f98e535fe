// The helper's peer window: the tests' own peer window (TestPeer, written
// from the wire rules alone so that it checks the player rather than
// sharing its code), its misbehaviours set from the helper's mode. A hang
// waits on an event instead of sleeping so that the test can end it the
// moment it has seen what it needed.
#include "HelperWindow.h"

#include <memory>
#include <thread>

#include "../EventLetters.h"
#include "PumpUntil.h"
#include "TestPeer.h"
#include "WireFacts.h"

namespace {

constexpr UINT kNameQuery = WireFacts::kNameQuery;
using WireFacts::kQueryUniqueName;

// The helper's whole state: one window in one process.
struct Helper {
  HelperConfig config;
  std::unique_ptr<TestPeer> peer;
  std::string received;
  int selfAsks = 0, selfAnswers = 0;
  bool nesting = false;  // inside the menu command of NestCommand
  bool nestSent = false;
  int owed = 0;          // oweAnswers: queries not answered yet
};
Helper helper;

// A name text from a window of another thread, while the asker still waits
// for our query to return: it is handled inside that wait, after our answer.
void sendStray(HWND asker) {
  std::thread other([asker] {
    HWND own =
        CreateWindowExA(0, "STATIC", "stray", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const std::string& name = helper.config.stray;
    COPYDATASTRUCT data{2, static_cast<DWORD>(name.size() + 1), const_cast<char*>(name.c_str())};
    SendMessageTimeoutA(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(own),
                        reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, nullptr);
    DestroyWindow(own);
  });
  other.join();
}

// The asker serves the command inside its query to us: whatever it does
// then (a delivery walk of its own that asks us again) runs inside that query.
void sendNestedCommand(HWND asker) {
  if (helper.nestSent) return;
  helper.nestSent = true;
  // Refused while nested: the peer turns those queries away.
  const bool answering = helper.peer->answerQueries;
  helper.peer->answerQueries = !helper.config.refuseNested;
  helper.nesting = true;
  SendMessageTimeoutA(asker, WM_COMMAND, helper.config.nestCommand, 0, SMTO_ABORTIFHUNG, 5000,
                      nullptr);
  helper.nesting = false;
  helper.peer->answerQueries = answering;
}

// Answers in the order the queries came, from whichever handler runs next:
// the outer query's answer is sent while the nested query waits.
LRESULT oweAnswers(HWND asker, LPARAM which) {
  if (which != kQueryUniqueName) return helper.peer->answer(asker, which);
  ++helper.owed;
  sendNestedCommand(asker);  // the nested query comes in here, and pays
  for (; helper.owed > 0; --helper.owed) helper.peer->sendName(asker, kQueryUniqueName);
  return 1;
}

// Before each unique-name answer, a name query to the asker whose wParam
// names the asker's own window.
void askAskerItself(HWND asker, LPARAM which) {
  if (which != kQueryUniqueName) return;
  DWORD_PTR result = 0;
  ++helper.selfAsks;
  if (SendMessageTimeoutA(asker, kNameQuery, reinterpret_cast<WPARAM>(asker), kQueryUniqueName,
                          SMTO_ABORTIFHUNG, 5000, &result) &&
      result != 0)
    ++helper.selfAnswers;
}

void afterAnswer(HWND asker, LPARAM which) {
  if (which != kQueryUniqueName) return;
  switch (helper.config.misbehaviour) {
    case Misbehaviour::StrayAfterAnswer:
      sendStray(asker);
      break;
    case Misbehaviour::NestCommand:
      sendNestedCommand(asker);
      break;
    case Misbehaviour::VanishAfterQuery:
      // The asker's query returns 1 now; its text then finds no one here.
      ReplyMessage(1);
      TerminateProcess(GetCurrentProcess(), 0);
      break;
    default:
      break;
  }
}

void misbehave(TestPeer& peer, const HelperConfig& config) {
  peer.answerAs = config.answerAs;
  peer.anonymous = config.anonymous;
  peer.onText = [](const ReceivedText& text) {
    if (text.kind != 3 && text.kind != 4) return;
    std::string event = text.bytes;
    if (!event.empty() && event.back() == '\0') event.pop_back();
    helper.received += eventLetter(event);
  };
  if (config.askAskerItself) peer.beforeAnswer = askAskerItself;
  peer.afterAnswer = afterAnswer;
  switch (config.misbehaviour) {
    case Misbehaviour::HangOnQuery:
      peer.hangInQueries = config.release;
      break;
    case Misbehaviour::HangOnText:
      peer.hangInTexts = config.release;
      break;
    case Misbehaviour::HangOnEveryText:
      peer.hangInTexts = config.release;
      peer.hangInEveryText = true;
      break;
    case Misbehaviour::NestCommand:
      if (config.oweAnswers) peer.script = oweAnswers;
      break;
    default:
      break;
  }
}

}  // namespace

namespace HelperWindow {

bool create(const HelperConfig& wanted) {
  helper.config = wanted;
  const std::string title = "e2e-peer-" + std::to_string(GetCurrentProcessId());
  helper.peer = std::make_unique<TestPeer>(wanted.uniqueName, "e2e peer",
                                           TestPeerOptions{.title = title.c_str(),
                                                           .answerTimeoutMs = 5000,
                                                           .keepTexts = false});
  misbehave(*helper.peer, wanted);
  return helper.peer->window() != nullptr;
}

HWND window() { return helper.peer->window(); }
const std::string& letters() { return helper.received; }
int queriesSeen() { return helper.peer->queriesSeen; }
int selfAsks() { return helper.selfAsks; }
int selfAnswers() { return helper.selfAnswers; }

bool serveUntil(bool (*done)(), DWORD timeoutMs, HANDLE wake) {
  return pumpUntil(done, timeoutMs, INFINITE, wake);
}

}  // namespace HelperWindow
