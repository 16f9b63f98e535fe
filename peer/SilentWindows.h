// SilentWindows: the windows whose last name query ran out its bound, and
// the bound of the next query to a window. A thread that pumps inside our
// query and never answers would cost the full send timeout for each of its
// windows on every walk; once one of them was silent, the windows of its
// thread are asked briefly until that window answers in time again. The
// list is the peer state's (PeerState.h).
#pragma once

#include <windows.h>

namespace SilentWindows {

// A name query's bound while a window of the thread is silent.
inline constexpr UINT kShortQueryMs = 300;

// The bound of a name query to window: kSendTimeoutMs, or kShortQueryMs
// while a window of its thread is silent after running out the full bound.
UINT QueryBound(HWND window);
// The outcome of a name query to window under bound: answered in time
// (whatever its result) or not. A window that did not is silent until it
// answers in time.
void NoteQuery(HWND window, UINT bound, bool inTime);
// True when window is silent: a text naming it answers none of our queries
// but one to itself.
bool IsSilent(HWND window);

}  // namespace SilentWindows
