// ScriptedGraph's COM side: one part per interface, so that a reference
// taken or dropped through one interface is counted against that interface.
// Every part forwards to the owning ScriptedGraph, which outlives the last
// Release: a count back at zero is something the test looks at afterwards.
#include "ScriptedGraph.h"

#include <algorithm>
#include <cstdio>

#include "WavFile.h"

namespace {

// Holds the graphs waiting for create, oldest at the front. The pointers are borrowed: nothing
// here deletes a graph, and a graph's destructor takes its own pointer out.
std::deque<ScriptedGraph*>& preparedGraphs() {
  static std::deque<ScriptedGraph*> graphs;
  return graphs;
}

// %g keeps six significant digits and drops trailing zeros, so 2.5 gives "2.5", 10.0 gives "10"
// and 1234567 gives "1.23457e+06". A failure key that includes a position has to be spelled the
// same way.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// Written afresh on every call: a test may have removed its media folder.
const char* scriptedMediaPath() {
  static std::string path;
  const std::wstring file = testMediaPath(L"scripted.wav");
  writeFileBytes(file, "rendered only by a scripted graph");
  path = ansiPath(file);
  return path.c_str();
}

// IUnknown of every part: the owner decides which part a query lands on.
#define SCRIPTED_UNKNOWN(which)                                                 \
  ScriptedGraph* owner = nullptr;                                               \
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** found) override { \
    return owner->queryInterface(iid, found);                                   \
  }                                                                             \
  ULONG STDMETHODCALLTYPE AddRef() override { return owner->addRef(which); }    \
  ULONG STDMETHODCALLTYPE Release() override { return owner->release(which); }

// The automation side of the three dispatch interfaces is never used.
#define SCRIPTED_DISPATCH                                                                         \
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return stub("GetTypeInfoCount"); } \
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override {                       \
    return stub("GetTypeInfo");                                                                   \
  }                                                                                               \
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {      \
    return stub("GetIDsOfNames");                                                                 \
  }                                                                                               \
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, \
                                   UINT*) override {                                              \
    return stub("Invoke");                                                                        \
  }

// Calls no controller makes: recorded, and refused unless scripted otherwise.
#define SCRIPTED_STUB                                        \
  HRESULT stub(const char* name) {                           \
    HRESULT result = owner->record(name);                    \
    return owner->failures.count(name) ? result : E_NOTIMPL; \
  }

// Only RenderFile has behaviour of its own here. The other methods go through stub, which records
// the name and returns E_NOTIMPL unless failures has an entry under that name.
struct BuilderPart final : IGraphBuilder {
  SCRIPTED_UNKNOWN(GraphInterface::Builder)
  SCRIPTED_STUB
  HRESULT STDMETHODCALLTYPE AddFilter(IBaseFilter*, LPCWSTR) override { return stub("AddFilter"); }
  HRESULT STDMETHODCALLTYPE RemoveFilter(IBaseFilter*) override { return stub("RemoveFilter"); }
  HRESULT STDMETHODCALLTYPE EnumFilters(IEnumFilters**) override { return stub("EnumFilters"); }
  HRESULT STDMETHODCALLTYPE FindFilterByName(LPCWSTR, IBaseFilter**) override {
    return stub("FindFilterByName");
  }
  HRESULT STDMETHODCALLTYPE ConnectDirect(IPin*, IPin*, const AM_MEDIA_TYPE*) override {
    return stub("ConnectDirect");
  }
  HRESULT STDMETHODCALLTYPE Reconnect(IPin*) override { return stub("Reconnect"); }
  HRESULT STDMETHODCALLTYPE Disconnect(IPin*) override { return stub("Disconnect"); }
  HRESULT STDMETHODCALLTYPE SetDefaultSyncSource() override { return stub("SetDefaultSyncSource"); }
  HRESULT STDMETHODCALLTYPE Connect(IPin*, IPin*) override { return stub("Connect"); }
  HRESULT STDMETHODCALLTYPE Render(IPin*) override { return stub("Render"); }
  HRESULT STDMETHODCALLTYPE RenderFile(LPCWSTR file, LPCWSTR playList) override {
    // The path is kept before the scripted result is looked up, so a RenderFile that fails still
    // leaves its path. A null file is kept as an empty string, which gives renderedPaths one entry
    // per call.
    owner->renderedPaths.push_back(file != nullptr ? file : L"");
    if (playList != nullptr) owner->playListGiven = true;
    return owner->record("RenderFile");
  }
  HRESULT STDMETHODCALLTYPE AddSourceFilter(LPCWSTR, LPCWSTR, IBaseFilter**) override {
    return stub("AddSourceFilter");
  }
  HRESULT STDMETHODCALLTYPE SetLogFile(DWORD_PTR) override { return stub("SetLogFile"); }
  HRESULT STDMETHODCALLTYPE Abort() override { return stub("Abort"); }
  HRESULT STDMETHODCALLTYPE ShouldOperationContinue() override {
    return stub("ShouldOperationContinue");
  }
};

struct ControlPart final : IMediaControl {
  SCRIPTED_UNKNOWN(GraphInterface::Control)
  SCRIPTED_STUB
  SCRIPTED_DISPATCH
  HRESULT enter(const char* name, OAFilterState reached) {
    HRESULT result = owner->record(name);
    // A failed call leaves filterState as it was. Other success codes count as success: Run
    // scripted to return S_FALSE still moves the state to State_Running.
    if (SUCCEEDED(result)) owner->filterState = reached;
    return result;
  }
  HRESULT STDMETHODCALLTYPE Run() override { return enter("Run", State_Running); }
  HRESULT STDMETHODCALLTYPE Pause() override { return enter("Pause", State_Paused); }
  HRESULT STDMETHODCALLTYPE Stop() override { return enter("Stop", State_Stopped); }
  HRESULT STDMETHODCALLTYPE GetState(LONG timeout, OAFilterState* reached) override {
    // The time-out is part of the record, so a test can fail "GetState -1" and leave "GetState 0"
    // working.
    HRESULT result = owner->record("GetState", std::to_string(timeout));
    if (FAILED(result)) return result;
    // A time-out of -1 becomes 0xFFFFFFFF in the cast, which is INFINITE, so the call then blocks
    // until settle. VFW_S_STATE_INTERMEDIATE is a success code, and the state is still written
    // below.
    if (!owner->waitSettled(static_cast<DWORD>(timeout))) result = VFW_S_STATE_INTERMEDIATE;
    if (reached != nullptr) *reached = owner->filterState;
    return result;
  }
  HRESULT STDMETHODCALLTYPE RenderFile(BSTR) override { return stub("IMediaControl::RenderFile"); }
  HRESULT STDMETHODCALLTYPE AddSourceFilter(BSTR, IDispatch**) override {
    return stub("IMediaControl::AddSourceFilter");
  }
  HRESULT STDMETHODCALLTYPE get_FilterCollection(IDispatch**) override {
    return stub("get_FilterCollection");
  }
  HRESULT STDMETHODCALLTYPE get_RegFilterCollection(IDispatch**) override {
    return stub("get_RegFilterCollection");
  }
  HRESULT STDMETHODCALLTYPE StopWhenReady() override { return stub("StopWhenReady"); }
};

struct EventPart final : IMediaEvent {
  SCRIPTED_UNKNOWN(GraphInterface::Event)
  SCRIPTED_STUB
  SCRIPTED_DISPATCH
  HRESULT STDMETHODCALLTYPE GetEventHandle(OAEVENT* handle) override {
    HRESULT result = owner->record("GetEventHandle");
    // The handle is lent, not duplicated: the owner closes it in its destructor, so the caller
    // must not close it.
    if (SUCCEEDED(result)) *handle = reinterpret_cast<OAEVENT>(owner->eventHandle());
    return result;
  }
  HRESULT STDMETHODCALLTYPE GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2,
                                     LONG timeout) override {
    // The time-out is only recorded; an empty queue is answered at once, however long the caller
    // was ready to wait.
    HRESULT result = owner->record("GetEvent", std::to_string(timeout));
    // A scripted failure returns before takeEvent, so the event stays queued and the handle stays
    // signalled.
    if (FAILED(result)) return result;
    return owner->takeEvent(code, param1, param2);
  }
  HRESULT STDMETHODCALLTYPE WaitForCompletion(LONG, LONG*) override {
    return stub("WaitForCompletion");
  }
  HRESULT STDMETHODCALLTYPE CancelDefaultHandling(LONG) override {
    return stub("CancelDefaultHandling");
  }
  HRESULT STDMETHODCALLTYPE RestoreDefaultHandling(LONG) override {
    return stub("RestoreDefaultHandling");
  }
  HRESULT STDMETHODCALLTYPE FreeEventParams(LONG code, LONG_PTR param1, LONG_PTR param2) override {
    // The event is struck off before the scripted result is looked up, so it counts as freed even
    // when FreeEventParams is scripted to fail.
    owner->freeEvent(code, param1, param2);
    return owner->record("FreeEventParams", std::to_string(code));
  }
};

struct PositionPart final : IMediaPosition {
  SCRIPTED_UNKNOWN(GraphInterface::Position)
  SCRIPTED_STUB
  SCRIPTED_DISPATCH
  HRESULT read(const char* name, double value, REFTIME* place) {
    HRESULT result = owner->record(name);
    // On a failure the caller's variable keeps its old value, so a test can tell whether the
    // controller used it regardless.
    if (SUCCEEDED(result)) *place = value;
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_Duration(REFTIME* length) override {
    return read("get_Duration", owner->duration, length);
  }
  HRESULT STDMETHODCALLTYPE put_CurrentPosition(REFTIME time) override {
    // A seek to 2.5 is recorded as "put_CurrentPosition 2.5". The time is not checked against
    // duration, and a failed call keeps the old position.
    HRESULT result = owner->record("put_CurrentPosition", number(time));
    if (SUCCEEDED(result)) owner->position = time;
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_CurrentPosition(REFTIME* time) override {
    return read("get_CurrentPosition", owner->position, time);
  }
  HRESULT STDMETHODCALLTYPE get_StopTime(REFTIME*) override { return stub("get_StopTime"); }
  HRESULT STDMETHODCALLTYPE put_StopTime(REFTIME) override { return stub("put_StopTime"); }
  HRESULT STDMETHODCALLTYPE get_PrerollTime(REFTIME*) override { return stub("get_PrerollTime"); }
  HRESULT STDMETHODCALLTYPE put_PrerollTime(REFTIME) override { return stub("put_PrerollTime"); }
  HRESULT STDMETHODCALLTYPE put_Rate(double) override { return stub("put_Rate"); }
  HRESULT STDMETHODCALLTYPE get_Rate(double*) override { return stub("get_Rate"); }
  HRESULT STDMETHODCALLTYPE CanSeekForward(LONG*) override { return stub("CanSeekForward"); }
  HRESULT STDMETHODCALLTYPE CanSeekBackward(LONG*) override { return stub("CanSeekBackward"); }
};

// The parts live as long as their ScriptedGraph, whatever the reference counts say. The struct has
// to be complete before the constructor and destructor below, because the unique_ptr creates and
// deletes it there.
struct ScriptedGraph::Parts {
  BuilderPart builder;
  ControlPart control;
  EventPart event;
  PositionPart position;
};

ScriptedGraph::ScriptedGraph() : parts_(std::make_unique<Parts>()) {
  // Each part needs its owner before it is handed out, since even AddRef goes through that
  // pointer.
  parts_->builder.owner = this;
  parts_->control.owner = this;
  parts_->event.owner = this;
  parts_->position.owner = this;
  // Manual-reset and unsignalled at first: a wait does not clear it, so it can stay signalled for
  // as long as events are queued.
  eventHandle_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Signalled at first, so GetState returns without waiting until a test calls neverSettle.
  settled_ = CreateEventW(nullptr, TRUE, TRUE, nullptr);
}

ScriptedGraph::~ScriptedGraph() {
  auto& graphs = preparedGraphs();
  // A graph destroyed while still prepared must leave the queue, or a later create would hand out
  // a dangling pointer. This also removes duplicates left by calling prepare twice.
  graphs.erase(std::remove(graphs.begin(), graphs.end(), this), graphs.end());
  CloseHandle(eventHandle_);
  CloseHandle(settled_);
}

HRESULT ScriptedGraph::create(IGraphBuilder** graph) {
  *graph = nullptr;
  auto& graphs = preparedGraphs();
  // With nothing prepared, the caller sees the error COM gives for a class that is not registered.
  if (graphs.empty()) return REGDB_E_CLASSNOTREG;
  ScriptedGraph* next = graphs.front();
  // The graph leaves the queue before its "Create" result is known, so a scripted failure uses it
  // up and the next create moves on to the graph behind it.
  graphs.pop_front();
  HRESULT result = next->record("Create");
  if (FAILED(result)) return result;
  next->addRef(GraphInterface::Builder);
  *graph = &next->parts_->builder;
  return S_OK;
}

void ScriptedGraph::prepare() { preparedGraphs().push_back(this); }

void ScriptedGraph::clearPrepared() { preparedGraphs().clear(); }

void ScriptedGraph::queueEvent(LONG code, LONG_PTR param1, LONG_PTR param2) {
  events_.push_back({code, param1, param2});
  // Signalled after the push, so whoever the handle wakes finds the event in the queue.
  SetEvent(eventHandle_);
}

LONG ScriptedGraph::references(GraphInterface which) const {
  // The enum values serve as indexes: Builder 0, Control 1, Event 2, Position 3. referenceSummary
  // relies on the same order, so a new interface means extending the array, the summary and part
  // together.
  return references_[static_cast<int>(which)];
}

std::string ScriptedGraph::referenceSummary() const {
  return "builder " + std::to_string(references_[0]) + ", control " +
         std::to_string(references_[1]) + ", event " + std::to_string(references_[2]) +
         ", position " + std::to_string(references_[3]);
}

HRESULT ScriptedGraph::record(const std::string& name, const std::string& argument) {
  std::string entry = argument.empty() ? name : name + " " + argument;
  calls.push_back(entry);
  // The whole entry wins over the bare name: with "GetState" failing and "GetState 0" set to S_OK,
  // a call with 0 succeeds and one with -1 fails. The call is already in calls by now, whatever
  // its result.
  auto whole = failures.find(entry);
  if (whole != failures.end()) return whole->second;
  auto byName = failures.find(name);
  if (byName != failures.end()) return byName->second;
  return S_OK;
}

void* ScriptedGraph::part(GraphInterface which) {
  switch (which) {
    case GraphInterface::Builder:
      // The cast to the interface comes before the conversion to void*, because the caller will
      // treat the pointer as exactly that interface.
      return static_cast<IGraphBuilder*>(&parts_->builder);
    case GraphInterface::Control:
      return static_cast<IMediaControl*>(&parts_->control);
    case GraphInterface::Event:
      return static_cast<IMediaEvent*>(&parts_->event);
    case GraphInterface::Position:
      return static_cast<IMediaPosition*>(&parts_->position);
  }
  return nullptr;
}

ULONG ScriptedGraph::addRef(GraphInterface which) {
  return static_cast<ULONG>(++references_[static_cast<int>(which)]);
}

// An extra Release drives the count below zero, where referenceSummary shows it.
ULONG ScriptedGraph::release(GraphInterface which) {
  // The cast turns a count of -1 into 4294967295 for the caller, while references_ itself keeps
  // the -1.
  return static_cast<ULONG>(--references_[static_cast<int>(which)]);
}

// A query gives the same answer whichever part it came through. IUnknown leads to the builder part
// each time, which keeps COM's rule that one object has one IUnknown pointer.
HRESULT ScriptedGraph::queryInterface(REFIID iid, void** found) {
  struct Known {
    const IID* iid;
    const char* name;
    GraphInterface which;
  };
  static const Known kKnown[] = {
      {&IID_IUnknown, "IUnknown", GraphInterface::Builder},
      {&IID_IFilterGraph, "IFilterGraph", GraphInterface::Builder},
      {&IID_IGraphBuilder, "IGraphBuilder", GraphInterface::Builder},
      {&IID_IMediaControl, "IMediaControl", GraphInterface::Control},
      {&IID_IMediaEvent, "IMediaEvent", GraphInterface::Event},
      {&IID_IMediaPosition, "IMediaPosition", GraphInterface::Position},
  };
  *found = nullptr;
  for (const Known& known : kKnown) {
    if (!IsEqualIID(iid, *known.iid)) continue;
    // The interface name is part of the record's name, not its argument. A failure key must
    // therefore be "QueryInterface IMediaEvent" in full; "QueryInterface" alone matches nothing.
    HRESULT result = record(std::string("QueryInterface ") + known.name);
    if (FAILED(result)) return result;
    // The reference is counted against the interface handed out, not the one that was asked: a
    // query for IMediaControl through the builder raises the control count.
    addRef(known.which);
    *found = part(known.which);
    return S_OK;
  }
  // Interfaces outside the table share this one entry, and the answer is E_NOINTERFACE whatever
  // failures holds for it.
  record("QueryInterface other");
  return E_NOINTERFACE;
}

HRESULT ScriptedGraph::takeEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2) {
  // The real graph answers an empty queue with E_ABORT once the time-out passes.
  if (events_.empty()) return E_ABORT;
  QueuedEvent next = events_.front();
  events_.pop_front();
  // The handle is reset only with the last event: with two queued, it stays signalled after the
  // first is taken, so a waiting caller comes back for the second.
  if (events_.empty()) ResetEvent(eventHandle_);
  // A copy stays here until FreeEventParams names it, which is how unfreedEvents finds events
  // whose parameters were never released.
  taken_.push_back(next);
  *code = next.code;
  *param1 = next.param1;
  *param2 = next.param2;
  return S_OK;
}

void ScriptedGraph::freeEvent(LONG code, LONG_PTR param1, LONG_PTR param2) {
  // The code and both parameters must match, so freeing with altered parameters leaves the event
  // listed as unfreed.
  auto match = std::find_if(taken_.begin(), taken_.end(), [&](const QueuedEvent& event) {
    return event.code == code && event.param1 == param1 && event.param2 == param2;
  });
  // One call strikes off one event, so two identical events need two frees. A free that matches
  // nothing changes nothing here.
  if (match != taken_.end()) taken_.erase(match);
}
