// quilmctl's end of the peer protocol: its own window of the shared class,
// registered with PeerLink exactly as the player's is, so that it answers
// name queries and receives events like any Quilm window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct CtlEvent {
  std::string name;    // element 0's text; empty when element 0 is Nul
  bool named = false;  // false for an event whose element 0 is Nul
  std::string packed;  // the event as packed text
  ULONGLONG at = 0;    // TickCount::Now when it arrived
};

namespace CtlSession {

// Creates the window; false when that failed.
bool open(const std::string& uniqueName);
// Destroys the window, so that no peer finds it any more.
void close();
HWND window();
// The player's window, or null when it is not running.
HWND findPlayer();
// The packed text of a command: {Int 0: word, Int 1: argument}.
std::string packCommand(const std::string& word, const std::string& argument);
// Sends a command to the player; false when it is not there or refused it.
bool sendCommand(HWND player, const std::string& word, const std::string& argument);
// Makes the player send its events, media ones included, to uniqueName.
void subscribe(HWND player, const std::string& uniqueName);
inline constexpr ULONGLONG kNoDeadline = ~0ull;
// After --until's event, what the player reports together with it (the
// stop that follows "MediaComplete") is already on its way: this long is
// given to it.
inline constexpr double kAfterUntilSeconds = 0.5;
// The TickCount::Now deadline that lies seconds from now.
ULONGLONG deadlineIn(double seconds);
// Serves messages, asking done() after each batch, until it holds (true),
// the deadline (a TickCount::Now time) passes or a console stop is asked
// (false). A null done() only serves.
bool serveUntil(const std::function<bool()>& done, ULONGLONG deadline);
// Events received so far, oldest first.
std::vector<CtlEvent>& events();

}  // namespace CtlSession
