// quilmctl's end of the peer protocol: its own window of the shared class,
// registered with PeerLink exactly as the player's is, so that it answers
// name queries and receives events like any Quilm window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct CtlEvent {
  std::string name;    // element 0's text; empty when element 0 is Nul
  bool named = false;  // false for an event whose element 0 is Nul
  std::string packed;  // the event as packed text
  ULONGLONG at = 0;    // GetTickCount64 when it arrived
};

namespace CtlSession {

// Creates the window; false when that failed.
bool open(const std::string& uniqueName);
HWND window();
// The player's window, or null when it is not running.
HWND findPlayer();
// The packed text of a command: {Int 0: word, Int 1: argument}.
std::string packCommand(const std::string& word, const std::string& argument);
// Sends a command to the player; false when it is not there or refused it.
bool sendCommand(HWND player, const std::string& word, const std::string& argument);
// Serves messages until done() holds or timeoutMs passes.
bool serveUntil(bool (*done)(), DWORD timeoutMs);
// Events received so far, oldest first.
std::vector<CtlEvent>& events();

}  // namespace CtlSession
