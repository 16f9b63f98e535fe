// The peer message layer: a message in either direction is an Array value
// with the command or event under Int 0 and its argument under Int 1,
// written as packed text. Received texts reach the command callback as two
// values (Nul for whatever is missing); events are packed and delivered to
// every peer with the target unique name.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "value/Value.h"

struct PeerEvent {
  Value element0;  // the event name (a Str), or Nul
  Value element1;  // the argument; every event we send has Nul here
  std::string target;
};

// The packed text of a message: the Array {Int 0: element0, Int 1: element1}.
// The player's events and quilmctl's commands are both built here.
std::string PackMessage(const Value& element0, const Value& element1);

// The longest a batch of received texts runs before it hands the thread
// back to its message loop (it signals again for the rest).
inline constexpr DWORD kBatchMs = 30;

// Handler of MSG_PEER_TEXT, from any message loop: hands the texts that
// wait now to the command callback, at most kBatchMs' worth, and signals
// again for the rest. The main loop also calls it for texts whose wake-up
// could not be posted.
int OnPeerText(WPARAM wParam, LPARAM lParam);
void SendEvent(PeerEvent event);
// Sends the event {element0, element1} to every peer whose unique name is
// any of names, each window once, in one walk.
void SendEventToNames(const Value& element0, const Value& element1,
                      const std::vector<std::string>& names);
