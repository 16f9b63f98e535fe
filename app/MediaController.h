// MediaController: the program's one media player, on the DirectShow filter
// graph. It holds at most one graph, keeps the playback state, and reports
// every outcome as a MediaStatus code through one status callback. Between
// operations only the graph's builder interface is held.
#pragma once

#include <windows.h>

struct IGraphBuilder;

// Every outcome the controller reports; the numbers are fixed (peers see
// them only as event names, but the order names the events).
enum class MediaStatus : int {
  PlayFailed = 0,
  StopFailed = 1,
  PauseFailed = 2,
  OpenFailed = 3,
  Completed = 4,
  Aborted = 5,
  OpenSucceeded = 6,
  PlaySucceeded = 7,
  PauseSucceeded = 8,
  StopSucceeded = 9,
};
// How many status codes there are: any table indexed by them has this size.
inline constexpr int kMediaStatusCount = static_cast<int>(MediaStatus::StopSucceeded) + 1;

enum class MediaState : int { NoMedia = 0, Stopped = 1, Paused = 2, Playing = 3 };

using StatusCallback = void (*)(MediaStatus code);

// Makes a new, empty graph and hands over one reference to its builder.
using GraphFactory = HRESULT (*)(IGraphBuilder** graph);

namespace MediaController {

// How long stop waits for the graph to finish pausing before it stops the
// graph regardless: a filter that never settles must not freeze the one
// thread that serves the tray and every peer.
inline constexpr LONG kStopSettleMs = 3000;

void init();
void setStatusCallback(StatusCallback callback);
// The handle the main loop waits on; null while no graph is held, and
// while the graph's events are stalled.
HANDLE eventHandle();
// The graph's handle stayed signalled but no event could be taken: waiting
// on it would wake at once for ever, so the main loop calls pumpEvent every
// kStalledPollMs instead, until an event is taken or the media changes.
bool eventsStalled();
inline constexpr DWORD kStalledPollMs = 250;
// Takes one event off the graph's queue: the end of the media is reported
// and stopped and rewound, an abort is reported and stopped.
void pumpEvent();
int open(const char* path);
void play();
void pause();
void stop();
// Releases the graph; reports nothing.
void close();
// The way out of the program: stops the graph, if one is held, and releases
// it, without a report, so that no playback outlives the window.
void shutdown();

// The seam for tests: where graphs come from. nullptr restores the default,
// createFilterGraph (CoCreateInstance of CLSID_FilterGraph, in-process).
void setGraphFactory(GraphFactory factory);
HRESULT createFilterGraph(IGraphBuilder** graph);
MediaState state();

}  // namespace MediaController
