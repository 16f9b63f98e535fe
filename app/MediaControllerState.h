// MediaControllerState: everything the media controller and its engines
// keep between calls, in one record: the controller's playback state and
// guards, the DirectShow engine's graph and the Media Foundation engine's
// session and library. The one instance, theMediaControllerState, belongs
// to MediaController.cpp; each engine reaches only its own part. The Media
// Foundation types are only declared here, so that the player's code,
// built against XP's headers, includes this as well.
#pragma once

#include <windows.h>

#include "app/MediaStatus.h"

struct IGraphBuilder;
struct IMFMediaSession;
struct IMFMediaSource;
struct MediaEngine;
struct MediaFoundationLibrary;
class MediaSessionEvents;

// The DirectShow engine's part: at most one graph.
struct DirectShowState {
  // Held raw, not in a ComRef: it outlives every step, and its release is
  // an ordered step of its own (before a report, on close, on the way out).
  // A ComRef here would also release at static destruction, after the
  // graph's own module (or a test's scripted graph) may be gone.
  IGraphBuilder* graph = nullptr;
  // The graph's event handle; it belongs to the graph and dies with it.
  HANDLE graphEventHandle = nullptr;
};

// One open Media Foundation session; all empty after a stop or a release.
struct MediaFoundationSession {
  IMFMediaSession* session = nullptr;    // the session, one reference held
  IMFMediaSource* source = nullptr;      // the file's source, one reference held
  MediaSessionEvents* events = nullptr;  // the session's event receiver
  UINT64 duration = 0;                   // in 100 ns; 0 when the source did not say
  bool started = false;                  // the session ran since it was opened
};

// The Media Foundation engine's part.
struct MediaFoundationState {
  MediaFoundationSession media;                     // the session that plays, if any
  WCHAR openPath[MAX_PATH] = {};                    // the media's file, kept while stopped
  bool pathKept = false;                            // openPath names the open media
  bool libraryLooked = false;                       // the one load of the library was tried
  const MediaFoundationLibrary* library = nullptr;  // null: missing or not started
};

struct MediaControllerState {
  // The engine that holds the media (or a graph whose render failed); null
  // while nothing is held.
  const MediaEngine* engine = nullptr;
  // The playback state that the guards test.
  MediaState state = MediaState::NoMedia;
  // Counts the opens, so that the follow-up of an event can tell whether the
  // media that raised it is still the one held. A new graph may sit at the
  // address of the one released before it, so no pointer can tell.
  unsigned mediaSerial = 0;
  // The handle stayed signalled but no event could be taken: it is not
  // offered for the wait, and the main loop polls instead.
  bool stalled = false;
  // Hears every outcome; null hears none.
  StatusCallback statusCallback = nullptr;
  // The engines' own parts.
  DirectShowState directShow;
  MediaFoundationState mediaFoundation;
};

extern MediaControllerState theMediaControllerState;
