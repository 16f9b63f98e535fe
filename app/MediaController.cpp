// MediaController on the DirectShow filter graph. The control, event and
// position interfaces are asked for inside each operation and released
// before it returns; a success code is reported only after the new state is
// stored, so a callback that looks at the controller sees the outcome.
#include "app/MediaController.h"

#include <dshow.h>

namespace {

IGraphBuilder* graph = nullptr;
HANDLE graphEventHandle = nullptr;
MediaState currentState = NoMedia;
StatusCallback statusCallback = nullptr;
GraphFactory graphFactory = MediaController::createFilterGraph;

// A play this close to the end starts again from the beginning, so that
// play after the media ended (or paused in its last moment) is not a no-op.
constexpr double kRewindWithinSeconds = 1.0;

void report(int code) {
  if (statusCallback != nullptr) statusCallback(code);
}

// The graph's interface iid, or nullptr when the graph does not offer it.
template <class Interface>
Interface* ask(REFIID iid) {
  if (graph == nullptr) return nullptr;
  void* found = nullptr;
  if (FAILED(graph->QueryInterface(iid, &found))) return nullptr;
  return static_cast<Interface*>(found);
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
  IMediaPosition* position = ask<IMediaPosition>(IID_IMediaPosition);
  if (position == nullptr) return false;
  position->put_CurrentPosition(0.0);
  position->Release();
  return true;
}

}  // namespace

namespace MediaController {

void init() {
  graph = nullptr;
  graphEventHandle = nullptr;
  currentState = NoMedia;
}

void setStatusCallback(StatusCallback callback) { statusCallback = callback; }

HANDLE eventHandle() { return graphEventHandle; }

MediaState state() { return currentState; }

void setGraphFactory(GraphFactory factory) {
  graphFactory = factory != nullptr ? factory : createFilterGraph;
}

HRESULT createFilterGraph(IGraphBuilder** created) {
  return CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                          reinterpret_cast<void**>(created));
}

bool canPlay() { return currentState == Stopped || currentState == Paused; }
bool canPause() { return currentState == Playing || currentState == Stopped; }
bool canStop() { return currentState == Playing || currentState == Paused; }

void releaseGraph() {
  if (graph != nullptr) {
    graph->Release();
    graph = nullptr;
  }
  // The handle belongs to the graph and died with it.
  graphEventHandle = nullptr;
  currentState = NoMedia;
}

int createGraph() {
  IGraphBuilder* created = nullptr;
  if (FAILED(graphFactory(&created))) {
    graph = nullptr;
    return 0;
  }
  graph = created;
  IMediaEvent* events = ask<IMediaEvent>(IID_IMediaEvent);
  if (events == nullptr) {
    releaseGraph();
    return 0;
  }
  OAEVENT handle = 0;
  HRESULT got = events->GetEventHandle(&handle);
  events->Release();
  if (FAILED(got)) {
    releaseGraph();
    return 0;
  }
  graphEventHandle = reinterpret_cast<HANDLE>(handle);
  return 1;
}

int open(const char* path) {
  releaseGraph();
  if (createGraph() == 0) {
    report(OpenFailed);
    return 0;
  }
  // A path whose UTF-16 form overflows the buffer makes the conversion fail;
  // what it left in the buffer is cut or unterminated, so nothing is rendered.
  // The new graph stays held, as after a failed render.
  WCHAR widePath[MAX_PATH];
  if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0) {
    report(OpenFailed);
    return 0;
  }
  // After a failed render the graph and its handle stay held until the next
  // open or close; the state guards keep every other operation off it.
  if (FAILED(graph->RenderFile(widePath, nullptr))) {
    report(OpenFailed);
    return 0;
  }
  currentState = Stopped;
  report(OpenSucceeded);
  return 1;
}

void play() {
  if (!canPlay()) return;
  IMediaControl* control = ask<IMediaControl>(IID_IMediaControl);
  if (control == nullptr) {
    report(PlayFailed);
    return;
  }
  if (IMediaPosition* position = ask<IMediaPosition>(IID_IMediaPosition)) {
    rewindNearEnd(position);
    position->Release();
  }
  HRESULT ran = control->Run();
  control->Release();
  if (FAILED(ran)) {
    report(PlayFailed);
    return;
  }
  currentState = Playing;
  report(PlaySucceeded);
}

void pause() {
  if (!canPause()) return;
  IMediaControl* control = ask<IMediaControl>(IID_IMediaControl);
  if (control == nullptr) {
    report(PauseFailed);
    return;
  }
  HRESULT paused = control->Pause();
  control->Release();
  if (FAILED(paused)) {
    report(PauseFailed);
    return;
  }
  currentState = Paused;
  report(PauseSucceeded);
}

void stop() {
  if (!canStop()) return;
  IMediaControl* control = ask<IMediaControl>(IID_IMediaControl);
  if (control == nullptr) {
    report(StopFailed);
    return;
  }
  // Pausing, rewinding and waiting for the pause to settle before stopping
  // leaves the graph stopped at the start of the file.
  control->Pause();
  rewind();
  OAFilterState reached;
  control->GetState(static_cast<LONG>(INFINITE), &reached);
  control->Stop();
  control->Release();
  currentState = Stopped;
  report(StopSucceeded);
}

void stopAfterAbort() {
  if (!canStop()) return;
  IMediaControl* control = ask<IMediaControl>(IID_IMediaControl);
  if (control == nullptr) {
    report(StopFailed);
    return;
  }
  // Only a graph that could be rewound counts as stopped, whatever Stop
  // returned.
  control->Stop();
  bool rewound = rewind();
  control->Release();
  if (!rewound) {
    report(StopFailed);
    return;
  }
  currentState = Stopped;
  report(StopSucceeded);
}

void close() { releaseGraph(); }

void pumpEvent() {
  IMediaEvent* events = ask<IMediaEvent>(IID_IMediaEvent);
  if (events == nullptr) return;
  LONG code = 0;
  LONG_PTR param1 = 0;
  LONG_PTR param2 = 0;
  // One event per wake-up: the handle stays signalled while more are queued.
  if (FAILED(events->GetEvent(&code, &param1, &param2, 0))) {
    events->Release();
    return;
  }
  events->FreeEventParams(code, param1, param2);
  switch (code) {
    case EC_COMPLETE:
      report(Completed);
      stop();
      break;
    case EC_USERABORT:
    case EC_ERRORABORT:
      report(Aborted);
      stopAfterAbort();
      break;
    default:
      break;
  }
  events->Release();
}

}  // namespace MediaController
