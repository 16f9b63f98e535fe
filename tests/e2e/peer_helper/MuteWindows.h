// Windows of the shared class on one thread that never answer a name
// query: each query's handler keeps the thread pumping (so that Windows
// never counts it hung, and the next query nests inside) until released,
// then refuses. The first is titled "e2e-peer-<process id>".
#pragma once

#include <windows.h>

namespace MuteWindows {

// Creates count windows; false when one could not be made.
bool create(int count, HANDLE release);
// Name queries received so far, over all the windows.
int queriesSeen();

}  // namespace MuteWindows
