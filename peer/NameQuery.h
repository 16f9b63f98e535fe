// NameQuery: asking a peer window for one of its names, and whose answer
// each name text that reaches us is. Queries nest (a menu command or a text
// served during the wait runs a walk of its own), so several may wait.
// A text's wParam gives it a strength; until a query returns, a stronger
// text replaces a weaker answer (or none) in it:
//   - a window W that waiting queries ask: strongest, the answer of each of
//     them; of W's own texts the last stands;
//   - a live window of a waiting query's process: weaker, the innermost such
//     query answered by nothing as strong; of such texts the first stands;
//   - 0, a dead handle, our own window, any other window: weakest, the
//     innermost unanswered query; of such texts the first stands;
//   - a window whose query ran out its bound (a late answer) while none of
//     its queries waits: dropped.
// The waiting queries are the peer state's (PeerState.h).
#pragma once

#include <windows.h>

#include <string>

namespace NameQuery {

// Sends the name query (QUERY_NAME or QUERY_UNIQUE_NAME) to a peer window,
// with our window as the address of its answer; false when it refused or
// did not answer in time (SilentWindows.h gives the bound).
bool Ask(HWND window, LPARAM which, std::string& name);
// A name text (WM_COPYDATA kind 1 or 2) whose wParam named sender.
void TakeAnswer(HWND sender, std::string text);

}  // namespace NameQuery
