// ClassVerdicts: whether each top-level window is of the shared class, kept
// from one delivery walk to the next. A window's class never changes while
// it lives, so each window costs one class test (a round trip to the window
// server) in its life; a window missing from a walk's pass is forgotten, so
// no verdict outlives its window by more than one walk.
#pragma once

#include <windows.h>

#include <vector>

namespace ClassVerdicts {

// Starts a pass over these windows (one EnumWindows list): forgets every
// window that is not among them.
void beginPass(const std::vector<HWND>& windows);
// PeerLink::IsPeerWindow (window), asked of the window server only for a
// window whose verdict this pass does not hold yet.
bool isPeer(HWND window);

}  // namespace ClassVerdicts
