// NameQuery: asking a peer window for one of its names, and whose answer
// each name text that reaches us is. Queries nest (a menu command or a text
// served during the wait runs a walk of its own), so several may wait.
// The rule, take it first (an answered query keeps its first answer):
//   - wParam a window W that waiting queries ask: fills each unanswered one;
//   - wParam 0, a dead handle or our own window: the innermost unanswered;
//   - a live window of a queried window's process: that (innermost) query;
//   - anything else is dropped.
#pragma once

#include <windows.h>

#include <string>

namespace NameQuery {

// Sends the name query (QUERY_NAME or QUERY_UNIQUE_NAME) to a peer window,
// with replyTo (our window) as the address of its answer; false when it
// refused or hung.
bool Ask(HWND window, LPARAM which, HWND replyTo, std::string& name);
// A name text (WM_COPYDATA kind 1 or 2) whose wParam named sender.
void TakeAnswer(HWND sender, std::string text);

}  // namespace NameQuery
