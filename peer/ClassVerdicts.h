// ClassVerdicts: whether a window is a top-level window of the shared
// class, kept from one delivery walk to the next for at most
// kMaxVerdictAgeMs. A window's class never changes while it lives, but its
// handle can come back as a new window's once it is gone: a verdict never
// outlives the window by more than that age, and one missing from a walk
// is forgotten. (Wine lists the desktop's message-only windows among the
// top-level ones, hence the second test.) The verdicts are the peer
// state's (PeerState.h), and so is the seam that asks for a class name.
#pragma once

#include <windows.h>

#include <vector>

namespace ClassVerdicts {

inline constexpr DWORD kMaxVerdictAgeMs = 2000;

// The class test itself, asked of the window server every time: 1 when the
// window's class begins with the shared name, else 0.
int TestClass(HWND window);
// Starts a pass over these windows (one window list): forgets every window
// that is not among them.
void BeginPass(const std::vector<HWND>& windows);
// TestClass(window) != 0 and the window is top-level, asked of the window
// server only when this pass holds no verdict for the window younger than
// kMaxVerdictAgeMs.
bool IsPeer(HWND window);

}  // namespace ClassVerdicts
