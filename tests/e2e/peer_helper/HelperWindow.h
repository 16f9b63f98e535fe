// The helper's one peer window: a top-level window of the shared class that
// answers name queries as it is told (its own unique name, another name, or
// by hanging; naming itself as the sender or not), records every event it
// receives as one letter, and can end its own process between the answer to
// a name query and the text after it, have a name text of another window
// reach the asker before the query returns, or send the asker a menu
// command before the query returns. It is the tests' own TestPeer with the
// misbehaviour set; it is served only while its thread waits in a send or
// pumps.
#pragma once

#include <windows.h>

#include <string>

#include "TestPeer.h"

enum class Misbehaviour {
  None,
  HangOnQuery,       // waits in the name query until released, then refuses it
  HangOnText,        // answers the query, then waits in the event text until released
  HangOnEveryText,   // waits in every WM_COPYDATA it gets, of any kind, until released
  VanishAfterQuery,  // answers the query and ends the process before the text comes
  StrayAfterAnswer,  // answers the query, then has another thread send the asker a
                     // name text (stray) and waits until the asker took it
  NestCommand,       // answers its first unique-name query, then sends the asker the
                     // menu command nestCommand before the query returns (or, owing,
                     // sends it first and pays both answers inside the nested query)
};

struct HelperConfig {
  std::string uniqueName;
  std::string answerAs;  // when not empty, unique-name queries get this instead
  Misbehaviour misbehaviour = Misbehaviour::None;
  HANDLE release = nullptr;   // what a hang waits for (at most kLongestHangMs)
  std::string stray;          // the name text of StrayAfterAnswer
  WORD nestCommand = 0;       // the menu command id of NestCommand
  bool refuseNested = false;  // NestCommand: refuses the queries that come while it waits
  bool oweAnswers = false;    // NestCommand: sends the command before its answer, and
                              // answers every query that waits from the innermost one
  bool anonymous = false;     // names no window (wParam 0) in its answers
  // Before each unique-name answer, sends the asker a name query whose
  // wParam names the asker's own window.
  bool askAskerItself = false;
};

inline constexpr DWORD kLongestHangMs = TestPeer::kLongestHangMs;

namespace HelperWindow {

// Creates the window, titled "e2e-peer-<process id>" so the test can find it.
bool create(const HelperConfig& config);
HWND window();
// One letter per event received so far (EventLetters.h), in arrival order.
const std::string& letters();
int queriesSeen();
// askAskerItself: the queries sent, and how many got a non-zero result.
int selfAsks();
int selfAnswers();
// Serves messages until done() holds or timeoutMs passes; also wakes on wake.
bool serveUntil(bool (*done)(), DWORD timeoutMs, HANDLE wake = nullptr);

}  // namespace HelperWindow
