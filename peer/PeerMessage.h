// The peer message layer: a message in either direction is an Array value
// with the command or event under Int 0 and its argument under Int 1,
// written as packed text. Received texts reach the command callback as two
// values (Nul for whatever is missing); events are packed and delivered to
// every peer with any of the target unique names.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "value/Value.h"

// The packed text of a message: the Array {Int 0: element0, Int 1: element1}.
// The player's events and quilmctl's commands are both built here.
std::string PackMessage(const Value& element0, const Value& element1);

// Handler of MSG_PEER_TEXT, from any message loop: each wake-up announces
// one text, so it hands the oldest waiting text to the command callback,
// and the loop that dispatched it looks at its queue again before the next.
int OnPeerText(WPARAM wParam, LPARAM lParam);
// Hands the oldest waiting text to the command callback; false when none
// waits. The main loop serves this way the texts no wake-up announces.
bool ServeOldestText();
// Sends the event {element0, element1} to every peer whose unique name is
// any of names, each window once, in one walk.
void SendEventToNames(const Value& element0, const Value& element1,
                      const std::vector<std::string>& names);
