// MediaController on the DirectShow filter graph: MediaController::init,
// open, play, pause, stop, close, shutdown, pumpEvent and the graph factory
// seam. The control, event and position interfaces are asked for inside
// each operation and released before it reports; a success code is
// reported only after the new state is stored, so a callback that looks at
// the controller sees the outcome.
#include "app/MediaController.h"

#include <dshow.h>

#include "app/ComRef.h"

namespace {

// Held raw, not in a ComRef like the interfaces asked for inside an
// operation: this one outlives every scope, and its release is an ordered
// step of its own (before a report, on close, on the way out). A static
// ComRef would also release at static destruction, after the graph's own
// module (or a test's scripted graph) may be gone.
IGraphBuilder* graph = nullptr;
HANDLE graphEventHandle = nullptr;
MediaState currentState = MediaState::NoMedia;
// Counts the graphs made, so that the follow-up of an event can tell whether
// the graph that raised it is still the one held. A new graph may sit at the
// address of the one released before it, so the pointer cannot tell.
unsigned graphSerial = 0;
// Set when the handle stayed signalled but no event could be taken: the
// main loop would wake again at once for ever, so the handle is not offered
// for the wait; the loop polls instead, until an event is taken or the
// media changes.
bool stalled = false;
StatusCallback statusCallback = nullptr;
GraphFactory graphFactory = MediaController::createFilterGraph;

// A play this close to the end starts again from the beginning, so that
// play after the media ended (or paused in its last moment) is not a no-op.
constexpr double kRewindWithinSeconds = 1.0;

void report(MediaStatus code) {
  if (statusCallback != nullptr) statusCallback(code);
}

// The graph's interface iid, or an empty holder when the graph does not
// offer it.
template <class Interface>
ComRef<Interface> ask(REFIID iid) {
  if (graph == nullptr) return ComRef<Interface>();
  void* found = nullptr;
  if (FAILED(graph->QueryInterface(iid, &found))) return ComRef<Interface>();
  return ComRef<Interface>(static_cast<Interface*>(found));
}

bool canPlay() { return currentState == MediaState::Stopped || currentState == MediaState::Paused; }
bool canPause() {
  return currentState == MediaState::Playing || currentState == MediaState::Stopped;
}
bool canStop() { return currentState == MediaState::Playing || currentState == MediaState::Paused; }

void releaseGraph() {
  if (graph != nullptr) {
    graph->Release();
    graph = nullptr;
  }
  // The handle belongs to the graph and died with it.
  graphEventHandle = nullptr;
  stalled = false;
  currentState = MediaState::NoMedia;
}

// A new graph and its event handle; false (and nothing held) when either
// cannot be had.
bool createGraph() {
  IGraphBuilder* created = nullptr;
  if (FAILED(graphFactory(&created))) {
    graph = nullptr;
    return false;
  }
  graph = created;
  ++graphSerial;
  OAEVENT handle = 0;
  HRESULT got = E_NOINTERFACE;
  if (ComRef<IMediaEvent> events = ask<IMediaEvent>(IID_IMediaEvent)) {
    got = events->GetEventHandle(&handle);
  }
  if (FAILED(got)) {
    releaseGraph();
    return false;
  }
  graphEventHandle = reinterpret_cast<HANDLE>(handle);
  return true;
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

// The shape that play, pause and both stops share. A false guard does
// nothing and reports nothing; without the control interface `failed` is
// reported; otherwise `steps` drives the graph and says whether it reached
// `reached`. The control interface is released before the report.
template <class Steps>
void drive(bool allowed, MediaStatus failed, MediaState reached, MediaStatus succeeded,
           Steps steps) {
  if (!allowed) return;
  ComRef<IMediaControl> control = ask<IMediaControl>(IID_IMediaControl);
  if (!control) {
    report(failed);
    return;
  }
  bool done = steps(control.get());
  control.reset();
  if (!done) {
    report(failed);
    return;
  }
  currentState = reached;
  report(succeeded);
}

// Takes the oldest event off the graph's queue and frees its parameters;
// false when there is none to take.
bool takeEvent(LONG& code) {
  ComRef<IMediaEvent> events = ask<IMediaEvent>(IID_IMediaEvent);
  if (!events) return false;
  LONG_PTR param1 = 0;
  LONG_PTR param2 = 0;
  if (FAILED(events->GetEvent(&code, &param1, &param2, 0))) return false;
  events->FreeEventParams(code, param1, param2);
  return true;
}

bool stillSignalled(HANDLE handle) {
  return handle != nullptr && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
}

// After an abort the graph may be in no state to pause, so it is stopped
// at once; only a graph that could be rewound counts as stopped, whatever
// Stop returned.
void stopAfterAbort() {
  drive(canStop(), MediaStatus::StopFailed, MediaState::Stopped, MediaStatus::StopSucceeded,
        [](IMediaControl* control) {
          control->Stop();
          return rewind();
        });
}

}  // namespace

namespace MediaController {

void init() {
  graph = nullptr;
  graphEventHandle = nullptr;
  stalled = false;
  currentState = MediaState::NoMedia;
}

void setStatusCallback(StatusCallback callback) { statusCallback = callback; }

HANDLE eventHandle() { return stalled ? nullptr : graphEventHandle; }

bool eventsStalled() { return stalled; }

MediaState state() { return currentState; }

void setGraphFactory(GraphFactory factory) {
  graphFactory = factory != nullptr ? factory : createFilterGraph;
}

HRESULT createFilterGraph(IGraphBuilder** created) {
  return CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                          reinterpret_cast<void**>(created));
}

int open(const char* path) {
  releaseGraph();
  if (!createGraph()) {
    report(MediaStatus::OpenFailed);
    return 0;
  }
  // A path whose UTF-16 form overflows the buffer makes the conversion fail;
  // what it left in the buffer is cut or unterminated, so nothing is rendered.
  // The new graph stays held, as after a failed render.
  WCHAR widePath[MAX_PATH];
  if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0) {
    report(MediaStatus::OpenFailed);
    return 0;
  }
  // After a failed render the graph and its handle stay held until the next
  // open or close; the state guards keep every other operation off it.
  if (FAILED(graph->RenderFile(widePath, nullptr))) {
    report(MediaStatus::OpenFailed);
    return 0;
  }
  currentState = MediaState::Stopped;
  report(MediaStatus::OpenSucceeded);
  return 1;
}

void play() {
  drive(canPlay(), MediaStatus::PlayFailed, MediaState::Playing, MediaStatus::PlaySucceeded,
        [](IMediaControl* control) {
          if (ComRef<IMediaPosition> position = ask<IMediaPosition>(IID_IMediaPosition)) {
            rewindNearEnd(position.get());
          }
          return SUCCEEDED(control->Run());
        });
}

void pause() {
  drive(canPause(), MediaStatus::PauseFailed, MediaState::Paused, MediaStatus::PauseSucceeded,
        [](IMediaControl* control) { return SUCCEEDED(control->Pause()); });
}

// Pausing, rewinding and waiting for the pause to settle before stopping
// leaves the graph stopped at the start of the file. The wait is bounded: a
// filter that never settles is stopped regardless. Once the control
// interface is had, the stop counts as done.
void stop() {
  drive(canStop(), MediaStatus::StopFailed, MediaState::Stopped, MediaStatus::StopSucceeded,
        [](IMediaControl* control) {
          control->Pause();
          rewind();
          OAFilterState reached;
          control->GetState(kStopSettleMs, &reached);
          control->Stop();
          return true;
        });
}

void close() { releaseGraph(); }

void shutdown() {
  if (ComRef<IMediaControl> control = ask<IMediaControl>(IID_IMediaControl)) control->Stop();
  releaseGraph();
}

void pumpEvent() {
  // One event per wake-up: the handle stays signalled while more are queued.
  LONG code = 0;
  if (!takeEvent(code)) {
    if (stillSignalled(graphEventHandle)) stalled = true;
    return;
  }
  stalled = false;
  // The report reaches peers, whose commands may run inside it and replace
  // the graph; the stop that follows belongs to the graph that raised the
  // event only.
  const unsigned raisedBy = graphSerial;
  switch (code) {
    case EC_COMPLETE:
      report(MediaStatus::Completed);
      if (graphSerial == raisedBy) stop();
      break;
    case EC_USERABORT:
    case EC_ERRORABORT:
      report(MediaStatus::Aborted);
      if (graphSerial == raisedBy) stopAfterAbort();
      break;
    default:
      break;
  }
}

}  // namespace MediaController
