// ScriptedGraph: a stand-in filter graph for the media controller's tests, a
// COM object that offers IGraphBuilder, IMediaControl, IMediaEvent and
// IMediaPosition. The test can fail any call (creation included), set the
// duration and position and queue events behind a real manual-reset event;
// the graph records every call and counts references per interface.
#pragma once

#include <windows.h>

#include <dshow.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class GraphInterface { Builder, Control, Event, Position };

// A file that is there, for opens that a scripted graph renders: the
// controller refuses a path to nothing before any graph is made. Its bytes
// are no media, so no other engine could open it either.
const char* scriptedMediaPath();

class ScriptedGraph {
 public:
  ScriptedGraph();
  ~ScriptedGraph();
  ScriptedGraph(const ScriptedGraph&) = delete;
  ScriptedGraph& operator=(const ScriptedGraph&) = delete;

  // The GraphFactory for the controller: hands out the oldest prepared graph
  // with one builder reference, or fails as scripted under "Create".
  static HRESULT create(IGraphBuilder** graph);
  // Queues this graph for the next create.
  void prepare();
  // Forgets every prepared graph not yet handed out.
  static void clearPrepared();

  // Script. A call fails with failures[key] when key is its whole record
  // ("QueryInterface IMediaPosition", "GetState -1") or its name ("Run").
  std::map<std::string, HRESULT> failures;
  void fail(const std::string& key, HRESULT result = E_FAIL) { failures[key] = result; }
  double duration = 10.0;
  double position = 0.0;
  void queueEvent(LONG code, LONG_PTR param1 = 0, LONG_PTR param2 = 0);
  size_t queuedEvents() const { return events_.size(); }
  // Events handed out by GetEvent whose parameters were not freed yet.
  size_t unfreedEvents() const { return taken_.size(); }
  HANDLE eventHandle() const { return eventHandle_; }
  // A graph whose pending state change never completes: GetState waits its
  // whole time-out (forever for INFINITE) until settle() is called, then
  // answers VFW_S_STATE_INTERMEDIATE like a real graph that timed out.
  void neverSettle() { ResetEvent(settled_); }
  void settle() { SetEvent(settled_); }
  bool waitSettled(DWORD timeoutMs) const {
    return WaitForSingleObject(settled_, timeoutMs) == WAIT_OBJECT_0;
  }

  // Record: every call in order, with its argument where one matters.
  std::vector<std::string> calls;
  std::vector<std::wstring> renderedPaths;
  bool playListGiven = false;
  OAFilterState filterState = State_Stopped;

  // References held by others, per interface and as one line for messages.
  LONG references(GraphInterface which) const;
  std::string referenceSummary() const;

  // Records a call and returns its scripted result (S_OK unless failed).
  HRESULT record(const std::string& name, const std::string& argument = "");
  // The interface's part of this object (no reference is added).
  void* part(GraphInterface which);
  ULONG addRef(GraphInterface which);
  ULONG release(GraphInterface which);
  HRESULT queryInterface(REFIID iid, void** found);
  HRESULT takeEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2);
  void freeEvent(LONG code, LONG_PTR param1, LONG_PTR param2);

 private:
  struct QueuedEvent {
    LONG code;
    LONG_PTR param1;
    LONG_PTR param2;
  };
  struct Parts;

  std::unique_ptr<Parts> parts_;
  LONG references_[4] = {0, 0, 0, 0};
  std::deque<QueuedEvent> events_;
  std::vector<QueuedEvent> taken_;
  HANDLE eventHandle_ = nullptr;
  HANDLE settled_ = nullptr;
};
