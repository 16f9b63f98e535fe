// MediaController: the program's one media player. It holds at most one
// open media, keeps the playback state, and reports every outcome as a
// MediaStatus code through one status callback. The media is played by an
// engine behind it: the DirectShow filter graph for every file that it can
// render, Media Foundation (where Windows has it) for the files it refuses.
#pragma once

#include <windows.h>

#include "app/DirectShowEngine.h"
#include "app/MediaEngine.h"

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

namespace MediaController {

inline constexpr LONG kStopSettleMs = DirectShowEngine::kStopSettleMs;

void init();
void setStatusCallback(StatusCallback callback);
// The handle the main loop waits on; null while no media (or failed graph)
// is held, and while its events are stalled.
HANDLE eventHandle();
// The engine's handle stayed signalled but no event could be taken: waiting
// on it would wake at once for ever, so the main loop calls pumpEvent every
// kStalledPollMs instead, until an event is taken or the media changes.
bool eventsStalled();
inline constexpr DWORD kStalledPollMs = 250;
// Takes one event off the engine's queue: the end of the media is reported
// and stopped and rewound, an abort is reported and stopped.
void pumpEvent();
// 1 when an engine opened the file, 0 otherwise. A path to a file that does
// not exist (or is a folder) is refused before any engine is asked; an
// argument of the form scheme://... is left to the engines.
int open(const char* path);
void play();
void pause();
void stop();
// Releases the media; reports nothing.
void close();
// The way out of the program: stops the media, if one is held, and
// releases it, without a report, so that no playback outlives the window.
void shutdown();
MediaState state();

// Seams for tests. Where graphs come from: nullptr restores the default,
// createFilterGraph (CoCreateInstance of CLSID_FilterGraph, in-process).
void setGraphFactory(GraphFactory factory);
HRESULT createFilterGraph(IGraphBuilder** graph);
// The engine asked when DirectShow refuses a file: nullptr asks none; the
// default is Media Foundation.
void setFallbackEngine(const MediaEngine* engine);
const MediaEngine* defaultFallbackEngine();

}  // namespace MediaController
