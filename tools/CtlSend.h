// CtlSend: every text and query that quilmctl sends the player, and what
// came of it: taken, refused by the player (its answer 0, as when its inbox
// is full), turned away by Windows because the player runs with higher
// rights (the message is dropped with ERROR_ACCESS_DENIED), or lost (the
// window went, or hung past the send timeout). The sends go through the
// send function of CtlSeams, which tests replace.
#pragma once

#include <windows.h>

#include <string>

namespace CtlSend {

enum class Delivery { Taken, Refused, Denied, Lost };

// The text and its NUL as WM_COPYDATA of kind, from our window `from`.
Delivery Text(HWND to, HWND from, ULONG_PTR kind, const std::string& text);
// A name query without a reply address: no peer answers it, but Windows
// turns it away from an elevated window as it does a real one.
Delivery Probe(HWND window);

// What quilmctl says and exits with when `what` (for the message: "the
// command open", "quilmctl's listener") was not taken.
struct Failure {
  std::string message;
  int exitCode;
};
Failure Explain(Delivery delivery, const std::string& what);

}  // namespace CtlSend
