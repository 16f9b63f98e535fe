// CtlEvent: one event as quilmctl received it from the player, numbered in
// the order of arrival. The session makes them, the command and the
// listener judge them, the printer shows them.
#pragma once

#include <cstdint>
#include <string>

struct CtlEvent {
  std::string name;    // element 0's text; empty when element 0 is Nul
  bool named = false;  // false for an event whose element 0 is Nul
  std::string packed;  // the event as packed text
  uint64_t at = 0;     // CtlClock::now() when it arrived
  uint64_t order = 0;  // how many events arrived before it
};
