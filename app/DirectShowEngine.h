// DirectShowEngine: the media engine on the DirectShow filter graph, the
// one that plays every file it can render. It holds at most one graph;
// between operations only the graph's builder interface is held, and the
// control, event and position interfaces are asked for inside each step.
// Its graph is its part of MediaControllerState; new graphs come from the
// seams table's factory.
#pragma once

#include <windows.h>

#include "app/MediaEngine.h"

namespace DirectShowEngine {

// How long stop waits for the graph to finish pausing before it stops the
// graph regardless: a filter that never settles must not freeze the one
// thread that serves the tray and every peer.
inline constexpr LONG kStopSettleMs = 3000;

extern const MediaEngine engine;

}  // namespace DirectShowEngine
