// MediaController: the program's one media player. It holds at most one
// open media, keeps the playback state, and reports every outcome as a
// MediaStatus code through one status callback. The media is played by an
// engine behind it: the DirectShow filter graph for every file that it can
// render, Media Foundation (where Windows has it) for the files it refuses.
// Its state is one record (MediaControllerState.h); where graphs come from
// and which engine falls back are seams (AppSeams.h).
#pragma once

#include <windows.h>

#include "app/DirectShowEngine.h"
#include "app/MediaStatus.h"

namespace MediaController {

inline constexpr LONG kStopSettleMs = DirectShowEngine::kStopSettleMs;

// Forgets the media held and the playback state (the serial, the callback
// and what the engines keep stay).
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

}  // namespace MediaController
