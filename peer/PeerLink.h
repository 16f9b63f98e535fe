// PeerLink: the text-level transport between this program and Quilm
// windows, the face that the rest of the program sees. It registers our
// window and names in the peer state, answers name queries, receives
// texts by WM_COPYDATA into its inbox (PeerInbox.h), sends one text
// (SendText.h) and delivers a text to every peer window whose unique name
// matches (PeerWalk.h). Our own name queries are NameQuery's.
#pragma once

#include <windows.h>

#include <string>

#include "peer/PeerInbox.h"
#include "peer/PeerState.h"
#include "peer/PeerWalk.h"
#include "peer/SendText.h"

namespace PeerLink {

void Register(HWND window, const std::string& ownName, const std::string& ownUniqueName,
              CommandCallback callback);
// 1 when the window's class is the shared one (ClassVerdicts::TestClass).
int IsPeerWindow(HWND window);
int AnswerNameQuery(WPARAM wParam, LPARAM lParam);
int ReceiveCopyData(WPARAM wParam, LPARAM lParam);

// Asks a window for one of its names (QUERY_NAME or QUERY_UNIQUE_NAME);
// false when it refused, hung or is not a peer. Uses this program's window
// as the reply address, so the answer arrives through ReceiveCopyData while
// the query waits; whose answer a name text is, is NameQuery's rule.
bool QueryName(HWND window, LPARAM which, std::string& name);

}  // namespace PeerLink
