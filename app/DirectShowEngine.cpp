// DirectShowEngine: open renders the file into a new graph, play, pause and
// the two stops drive the graph's control interface, and takeEvent takes
// one event off the graph's queue. A graph whose render failed stays held
// with its event handle until it is released, so that its events are still
// taken (and found to belong to no media).
#include "app/DirectShowEngine.h"

#include <dshow.h>

#include "app/AppSeams.h"
#include "app/ComRef.h"
#include "app/MediaControllerState.h"

namespace {

// This engine's part of the controller's record: the graph and its handle.
constexpr DirectShowState& held = theMediaControllerState.directShow;

// A play this close to the end starts again from the beginning, so that
// play after the media ended (or paused in its last moment) is not a no-op.
constexpr double kRewindWithinSeconds = 1.0;

// The graph's interface iid, or an empty holder when the graph does not
// offer it.
template <class Interface>
ComRef<Interface> ask(REFIID iid) {
  if (held.graph == nullptr) return ComRef<Interface>();
  void* found = nullptr;
  if (FAILED(held.graph->QueryInterface(iid, &found))) return ComRef<Interface>();
  return ComRef<Interface>(static_cast<Interface*>(found));
}

void releaseGraph() {
  if (held.graph != nullptr) {
    held.graph->Release();
    held.graph = nullptr;
  }
  // The handle belongs to the graph and died with it.
  held.graphEventHandle = nullptr;
}

// A new graph and its event handle; false (and nothing held) when either
// cannot be had.
bool createGraph() {
  IGraphBuilder* created = nullptr;
  if (FAILED(theAppSeams.createGraph(&created))) {
    held.graph = nullptr;
    return false;
  }
  held.graph = created;
  OAEVENT handle = 0;
  HRESULT got = E_NOINTERFACE;
  if (ComRef<IMediaEvent> events = ask<IMediaEvent>(IID_IMediaEvent)) {
    got = events->GetEventHandle(&handle);
  }
  if (FAILED(got)) {
    releaseGraph();
    return false;
  }
  held.graphEventHandle = reinterpret_cast<HANDLE>(handle);
  return true;
}

// After a failed render the graph and its handle stay held until the next
// open or close; the controller's state guards keep every other step off it.
bool open(const WCHAR* path) {
  releaseGraph();
  if (!createGraph()) return false;
  return SUCCEEDED(held.graph->RenderFile(path, nullptr));
}

void rewindNearEnd(IMediaPosition* position) {
  REFTIME duration = 0.0;
  REFTIME current = 0.0;
  HRESULT gotDuration = position->get_Duration(&duration);
  HRESULT gotCurrent = position->get_CurrentPosition(&current);
  if (SUCCEEDED(gotDuration) && SUCCEEDED(gotCurrent) &&
      duration - current < kRewindWithinSeconds) {
    position->put_CurrentPosition(0.0);
  }
}

// Rewinds when the graph offers a position; false when it does not.
bool rewind() {
  ComRef<IMediaPosition> position = ask<IMediaPosition>(IID_IMediaPosition);
  if (!position) return false;
  position->put_CurrentPosition(0.0);
  return true;
}

// The shape every step shares: without the control interface the step has
// failed; otherwise `steps` drives the graph and says whether it worked.
// The control interface is released before the controller reports.
template <class Steps>
bool drive(Steps steps) {
  ComRef<IMediaControl> control = ask<IMediaControl>(IID_IMediaControl);
  if (!control) return false;
  return steps(control.get());
}

bool play() {
  return drive([](IMediaControl* control) {
    if (ComRef<IMediaPosition> position = ask<IMediaPosition>(IID_IMediaPosition)) {
      rewindNearEnd(position.get());
    }
    return SUCCEEDED(control->Run());
  });
}

bool pause() {
  return drive([](IMediaControl* control) { return SUCCEEDED(control->Pause()); });
}

// Pausing, rewinding and waiting for the pause to settle before stopping
// leaves the graph stopped at the start of the file. The wait is bounded: a
// filter that never settles is stopped regardless. Once the control
// interface is had, the stop counts as done.
bool stop() {
  return drive([](IMediaControl* control) {
    control->Pause();
    rewind();
    OAFilterState reached;
    control->GetState(DirectShowEngine::kStopSettleMs, &reached);
    control->Stop();
    return true;
  });
}

// After an abort the graph may be in no state to pause, so it is stopped
// at once; only a graph that could be rewound counts as stopped, whatever
// Stop returned.
bool stopAfterAbort() {
  return drive([](IMediaControl* control) {
    control->Stop();
    return rewind();
  });
}

// Takes the oldest event off the graph's queue and frees its parameters.
bool takeEvent(EngineEvent& event) {
  ComRef<IMediaEvent> events = ask<IMediaEvent>(IID_IMediaEvent);
  if (!events) return false;
  LONG code = 0;
  LONG_PTR param1 = 0;
  LONG_PTR param2 = 0;
  if (FAILED(events->GetEvent(&code, &param1, &param2, 0))) return false;
  events->FreeEventParams(code, param1, param2);
  switch (code) {
    case EC_COMPLETE:
      event = EngineEvent::Completed;
      break;
    case EC_USERABORT:
    case EC_ERRORABORT:
      event = EngineEvent::Aborted;
      break;
    default:
      event = EngineEvent::Other;
      break;
  }
  return true;
}

HANDLE eventHandle() { return held.graphEventHandle; }

void shutdown() {
  if (ComRef<IMediaControl> control = ask<IMediaControl>(IID_IMediaControl)) control->Stop();
  releaseGraph();
}

}  // namespace

namespace DirectShowEngine {

const MediaEngine engine = {open,      play,        pause,        stop,    stopAfterAbort,
                            takeEvent, eventHandle, releaseGraph, shutdown};

}  // namespace DirectShowEngine
