// DirectShowEngine: the media engine on the DirectShow filter graph, the
// one that plays every file it can render. It holds at most one graph;
// between operations only the graph's builder interface is held, and the
// control, event and position interfaces are asked for inside each step.
#pragma once

#include <windows.h>

#include "app/MediaEngine.h"

struct IGraphBuilder;

// Makes a new, empty graph and hands over one reference to its builder.
using GraphFactory = HRESULT (*)(IGraphBuilder** graph);

namespace DirectShowEngine {

// How long stop waits for the graph to finish pausing before it stops the
// graph regardless: a filter that never settles must not freeze the one
// thread that serves the tray and every peer.
inline constexpr LONG kStopSettleMs = 3000;

extern const MediaEngine engine;

// The seam for tests: where graphs come from. nullptr restores the default,
// createFilterGraph (CoCreateInstance of CLSID_FilterGraph, in-process).
void setGraphFactory(GraphFactory factory);
HRESULT createFilterGraph(IGraphBuilder** graph);

}  // namespace DirectShowEngine
