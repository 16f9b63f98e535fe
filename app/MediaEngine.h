// MediaEngine: one way of playing a file behind the media controller, as a
// table of plain functions. The controller keeps the state, the guards and
// the reports; an engine only drives the platform and says whether each
// step worked. DirectShow plays what it can; Media Foundation is the
// fallback for what DirectShow refuses.
#pragma once

#include <windows.h>

// An event taken off an engine's queue, as the controller tells them apart.
enum class EngineEvent { Completed, Aborted, Other };

struct MediaEngine {
  // Opens the file stopped at its start; false when this engine cannot play
  // it. A refused open may leave something held (a graph whose render
  // failed keeps its event handle) until release.
  bool (*open)(const WCHAR* path);
  // Runs from where the media is, from its start when less than a second
  // is left.
  bool (*play)();
  bool (*pause)();
  // Stops at the start of the media. stopAfterAbort is the stop after the
  // engine reported an abort, when the media may be in no state to pause.
  bool (*stop)();
  bool (*stopAfterAbort)();
  // Takes the oldest event off the engine's queue; false when none could be.
  bool (*takeEvent)(EngineEvent& event);
  // Signalled while an event waits; null while the engine holds none.
  HANDLE (*eventHandle)();
  // Drops whatever is held, without stopping it first.
  void (*release)();
  // Stops the media and drops it, on the way out of the program.
  void (*shutdown)();
};
