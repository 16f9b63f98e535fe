// NameQuery: asking a peer window for one of its names, and taking its
// answer. Queries nest (a menu command or a message text served during the
// wait can run a delivery walk of its own), so each has its own answer
// slot. A name text counts for the query of the window it comes from, or
// for the innermost one when it names no window (peers need not set
// wParam); never when it names a live window of another thread, and never
// when it comes from a window whose query timed out.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace NameQuery {

// Sends the name query (QUERY_NAME or QUERY_UNIQUE_NAME) to a peer window,
// with replyTo as the address of its answer; false when it refused or hung.
bool Ask(HWND window, LPARAM which, HWND replyTo, std::string& name);
// A name text (WM_COPYDATA kind 1 or 2) that sender sent us.
void TakeAnswer(HWND sender, std::string text);
// The windows of a walk's pass: windows no longer among them are forgotten.
void ForgetGone(const std::vector<HWND>& windows);

}  // namespace NameQuery
