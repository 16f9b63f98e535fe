// MediaController over the scripted graph: every state against every
// operation with each failure an operation can meet, the rewind rule, the
// graph's events, and the path conversion. Every case checks what peers
// and the user meet (the reports, the controller's state) and what the
// graph shows afterwards (its filter state, its position, the files it was
// asked to render), and that only the builder is held; a call is checked
// only where making it is the point (a stop that goes on past failures).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "CaseName.h"
#include "ScriptedGraph.h"
#include "WavFile.h"
#include "app/AppSeams.h"
#include "app/MediaController.h"

namespace {

using Calls = std::vector<std::string>;

// The status callback is a plain function without a context argument, so the reports land in this
// file-scope list. Rig and reach empty it, and the tests then compare it as a whole: an extra,
// missing or reordered report fails the case.
std::vector<MediaStatus> reported;
// Means something only when reported is not empty. Nothing resets it between cases, so after a
// silent operation it still holds the state of an earlier one.
MediaState stateAtLastReport = MediaState::NoMedia;

// Reads the controller's state from inside the callback, which shows whether the new state was
// stored before it was reported. With two reports the second overwrites the first: for
// Playing_Abort the value kept is the one seen at StopSucceeded, not at Aborted.
void recordStatus(MediaStatus code) {
  reported.push_back(code);
  stateAtLastReport = MediaController::state();
}

// Compared with referenceSummary once an operation has returned. An interface that was queried and
// not released again would show up here as a count above 0 for control, event or position.
const char* const kOnlyBuilder = "builder 1, control 0, event 0, position 0";
const char* const kNothingHeld = "builder 0, control 0, event 0, position 0";

const std::string kSettle = "GetState " + std::to_string(MediaController::kStopSettleMs);

// What a graph shows after an operation. Every case starts with its
// graph's position at kStartPosition, so that a rewind shows.
constexpr double kStartPosition = 4.0;
struct Seen {
  OAFilterState state;
  double position;
  size_t rendered;  // files it was asked to render by the operation
};

void expectSeen(const ScriptedGraph& graph, const Seen& seen) {
  EXPECT_EQ(graph.filterState, seen.state);
  EXPECT_DOUBLE_EQ(graph.position, seen.position);
  EXPECT_EQ(graph.renderedPaths.size(), seen.rendered);
}

// Whether the graph factory was asked for this graph: an engine was tried.
bool made(const ScriptedGraph& graph) {
  return std::find(graph.calls.begin(), graph.calls.end(), "Create") != graph.calls.end();
}

// Each of these calls was made, in this order (others may come between).
void expectTried(const ScriptedGraph& graph, const Calls& tried) {
  auto at = graph.calls.begin();
  for (const std::string& call : tried) {
    at = std::find(at, graph.calls.end(), call);
    ASSERT_NE(at, graph.calls.end()) << call << " was not tried in its turn";
  }
}

template <class Item>
std::vector<Item> operator+(std::vector<Item> head, const std::vector<Item>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Where a case starts. FailedRender: a graph is held whose render failed.
enum class Start { NoGraph, FailedRender, Stopped, Paused, Playing };
// Abort: an EC_USERABORT queued on the held graph and taken by pumpEvent,
// the one way to the stop that follows an abort.
enum class Op { Open, Play, Pause, Stop, Abort, Close };

// A controller on scripted graphs: `first` is the graph of the starting
// state, `second` the one a further open gets.
struct Rig {
  // The graphs are members, so they outlive the body of the destructor. The controller can
  // therefore let go of them in close while both still exist.
  ScriptedGraph first;
  ScriptedGraph second;

  Rig() {
    second.position = kStartPosition;
    ScriptedGraph::clearPrepared();
    MediaController::init();
    MediaController::setStatusCallback(recordStatus);
    theAppSeams.createGraph = ScriptedGraph::create;
    theAppSeams.fallbackEngine = nullptr;
    reported.clear();
  }
  ~Rig() {
    MediaController::close();
    ResetAppSeams();
    MediaController::setStatusCallback(nullptr);
    ScriptedGraph::clearPrepared();
  }

  void reach(Start start) {
    if (start != Start::NoGraph) {
      if (start == Start::FailedRender) first.fail("RenderFile");
      first.prepare();
      MediaController::open(scriptedMediaPath());
      first.failures.clear();
    }
    if (start == Start::Paused || start == Start::Playing) MediaController::play();
    if (start == Start::Paused) MediaController::pause();
    ASSERT_EQ(MediaController::state(), start == Start::Stopped   ? MediaState::Stopped
                                        : start == Start::Paused  ? MediaState::Paused
                                        : start == Start::Playing ? MediaState::Playing
                                                                  : MediaState::NoMedia);
    first.calls.clear();
    first.renderedPaths.clear();
    first.position = kStartPosition;
    reported.clear();
  }
};

// clang-format off
void apply(Op op, ScriptedGraph& held) {
  switch (op) {
    case Op::Open: MediaController::open(scriptedMediaPath()); return;
    case Op::Play: MediaController::play(); return;
    case Op::Pause: MediaController::pause(); return;
    case Op::Stop: MediaController::stop(); return;
    case Op::Abort: held.queueEvent(EC_USERABORT); MediaController::pumpEvent(); return;
    case Op::Close: MediaController::close(); return;
  }
}
// clang-format on

struct StateCase {
  const char* name;
  Start start;
  Op op;
  std::vector<std::string> fail;  // calls that fail on the graph the operation works on
  std::vector<MediaStatus> reports;
  MediaState after;
  Seen seen;    // on that graph
  Calls tried;  // made on that graph, where making them is the point
  // Decides both the expected reference counts and whether eventHandle gives the graph's handle or
  // null. It can be true in NoMedia, since a graph whose render failed is kept.
  bool graphHeld;
};

// clang-format off
const StateCase kStateCases[] = {
    {"NoMedia_Open", Start::NoGraph, Op::Open, {}, {MediaStatus::OpenSucceeded}, MediaState::Stopped, {State_Stopped, kStartPosition, 1}, {}, true},
    {"NoMedia_OpenCreateFails", Start::NoGraph, Op::Open, {"Create"}, {MediaStatus::OpenFailed}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},
    {"NoMedia_OpenNoEventInterface", Start::NoGraph, Op::Open, {"QueryInterface IMediaEvent"}, {MediaStatus::OpenFailed}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},
    {"NoMedia_OpenNoEventHandle", Start::NoGraph, Op::Open, {"GetEventHandle"}, {MediaStatus::OpenFailed}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},
    {"NoMedia_OpenRenderFailsKeepsGraph", Start::NoGraph, Op::Open, {"RenderFile"}, {MediaStatus::OpenFailed}, MediaState::NoMedia, {State_Stopped, kStartPosition, 1}, {}, true},
    {"NoMedia_Play", Start::NoGraph, Op::Play, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},
    {"NoMedia_Pause", Start::NoGraph, Op::Pause, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},
    {"NoMedia_Stop", Start::NoGraph, Op::Stop, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},
    {"NoMedia_Abort", Start::NoGraph, Op::Abort, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},
    {"NoMedia_Close", Start::NoGraph, Op::Close, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},

    {"FailedRender_Open", Start::FailedRender, Op::Open, {}, {MediaStatus::OpenSucceeded}, MediaState::Stopped, {State_Stopped, kStartPosition, 1}, {}, true},
    {"FailedRender_Play", Start::FailedRender, Op::Play, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, true},
    {"FailedRender_Pause", Start::FailedRender, Op::Pause, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, true},
    {"FailedRender_Stop", Start::FailedRender, Op::Stop, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, true},
    {"FailedRender_Abort", Start::FailedRender, Op::Abort, {}, {MediaStatus::Aborted}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, true},
    {"FailedRender_CloseReleases", Start::FailedRender, Op::Close, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},

    {"Stopped_Open", Start::Stopped, Op::Open, {}, {MediaStatus::OpenSucceeded}, MediaState::Stopped, {State_Stopped, kStartPosition, 1}, {}, true},
    {"Stopped_OpenRenderFails", Start::Stopped, Op::Open, {"RenderFile"}, {MediaStatus::OpenFailed}, MediaState::NoMedia, {State_Stopped, kStartPosition, 1}, {}, true},
    {"Stopped_Play", Start::Stopped, Op::Play, {}, {MediaStatus::PlaySucceeded}, MediaState::Playing, {State_Running, kStartPosition, 0}, {}, true},
    {"Stopped_PlayNoControl", Start::Stopped, Op::Play, {"QueryInterface IMediaControl"}, {MediaStatus::PlayFailed}, MediaState::Stopped, {State_Stopped, kStartPosition, 0}, {}, true},
    {"Stopped_PlayRunFails", Start::Stopped, Op::Play, {"Run"}, {MediaStatus::PlayFailed}, MediaState::Stopped, {State_Stopped, kStartPosition, 0}, {}, true},
    {"Stopped_Pause", Start::Stopped, Op::Pause, {}, {MediaStatus::PauseSucceeded}, MediaState::Paused, {State_Paused, kStartPosition, 0}, {}, true},
    {"Stopped_PauseNoControl", Start::Stopped, Op::Pause, {"QueryInterface IMediaControl"}, {MediaStatus::PauseFailed}, MediaState::Stopped, {State_Stopped, kStartPosition, 0}, {}, true},
    {"Stopped_PauseFails", Start::Stopped, Op::Pause, {"Pause"}, {MediaStatus::PauseFailed}, MediaState::Stopped, {State_Stopped, kStartPosition, 0}, {}, true},
    {"Stopped_Stop", Start::Stopped, Op::Stop, {}, {}, MediaState::Stopped, {State_Stopped, kStartPosition, 0}, {}, true},
    {"Stopped_Abort", Start::Stopped, Op::Abort, {}, {MediaStatus::Aborted}, MediaState::Stopped, {State_Stopped, kStartPosition, 0}, {}, true},
    {"Stopped_Close", Start::Stopped, Op::Close, {}, {}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},

    {"Paused_Open", Start::Paused, Op::Open, {}, {MediaStatus::OpenSucceeded}, MediaState::Stopped, {State_Stopped, kStartPosition, 1}, {}, true},
    {"Paused_Play", Start::Paused, Op::Play, {}, {MediaStatus::PlaySucceeded}, MediaState::Playing, {State_Running, kStartPosition, 0}, {}, true},
    {"Paused_PlayNoControl", Start::Paused, Op::Play, {"QueryInterface IMediaControl"}, {MediaStatus::PlayFailed}, MediaState::Paused, {State_Paused, kStartPosition, 0}, {}, true},
    {"Paused_PlayRunFails", Start::Paused, Op::Play, {"Run"}, {MediaStatus::PlayFailed}, MediaState::Paused, {State_Paused, kStartPosition, 0}, {}, true},
    {"Paused_Pause", Start::Paused, Op::Pause, {}, {}, MediaState::Paused, {State_Paused, kStartPosition, 0}, {}, true},
    {"Paused_Stop", Start::Paused, Op::Stop, {}, {MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Stopped, 0.0, 0}, {}, true},
    {"Paused_StopNoControl", Start::Paused, Op::Stop, {"QueryInterface IMediaControl"}, {MediaStatus::StopFailed}, MediaState::Paused, {State_Paused, kStartPosition, 0}, {}, true},
    {"Paused_StopNoPosition", Start::Paused, Op::Stop, {"QueryInterface IMediaPosition"}, {MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Stopped, kStartPosition, 0}, {}, true},
    {"Paused_Abort", Start::Paused, Op::Abort, {}, {MediaStatus::Aborted, MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Stopped, 0.0, 0}, {}, true},
    {"Paused_AbortNoControl", Start::Paused, Op::Abort, {"QueryInterface IMediaControl"}, {MediaStatus::Aborted, MediaStatus::StopFailed}, MediaState::Paused, {State_Paused, kStartPosition, 0}, {}, true},
    {"Paused_AbortNoPosition", Start::Paused, Op::Abort, {"QueryInterface IMediaPosition"}, {MediaStatus::Aborted, MediaStatus::StopFailed}, MediaState::Paused, {State_Stopped, kStartPosition, 0}, {}, true},
    {"Paused_Close", Start::Paused, Op::Close, {}, {}, MediaState::NoMedia, {State_Paused, kStartPosition, 0}, {}, false},

    {"Playing_OpenReleasesWithoutStop", Start::Playing, Op::Open, {}, {MediaStatus::OpenSucceeded}, MediaState::Stopped, {State_Stopped, kStartPosition, 1}, {}, true},
    {"Playing_OpenCreateFails", Start::Playing, Op::Open, {"Create"}, {MediaStatus::OpenFailed}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, {}, false},
    {"Playing_Play", Start::Playing, Op::Play, {}, {}, MediaState::Playing, {State_Running, kStartPosition, 0}, {}, true},
    {"Playing_Pause", Start::Playing, Op::Pause, {}, {MediaStatus::PauseSucceeded}, MediaState::Paused, {State_Paused, kStartPosition, 0}, {}, true},
    {"Playing_PauseNoControl", Start::Playing, Op::Pause, {"QueryInterface IMediaControl"}, {MediaStatus::PauseFailed}, MediaState::Playing, {State_Running, kStartPosition, 0}, {}, true},
    {"Playing_PauseFails", Start::Playing, Op::Pause, {"Pause"}, {MediaStatus::PauseFailed}, MediaState::Playing, {State_Running, kStartPosition, 0}, {}, true},
    {"Playing_Stop", Start::Playing, Op::Stop, {}, {MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Stopped, 0.0, 0}, {}, true},
    {"Playing_StopNoControl", Start::Playing, Op::Stop, {"QueryInterface IMediaControl"}, {MediaStatus::StopFailed}, MediaState::Playing, {State_Running, kStartPosition, 0}, {}, true},
    {"Playing_StopIgnoresItsInnerFailures", Start::Playing, Op::Stop, {"Pause", "put_CurrentPosition", "GetState", "Stop"}, {MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Running, kStartPosition, 0}, {"Pause", "put_CurrentPosition 0", kSettle, "Stop"}, true},
    {"Playing_Abort", Start::Playing, Op::Abort, {}, {MediaStatus::Aborted, MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Stopped, 0.0, 0}, {}, true},
    {"Playing_AbortIgnoresFailedStop", Start::Playing, Op::Abort, {"Stop", "put_CurrentPosition"}, {MediaStatus::Aborted, MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Running, kStartPosition, 0}, {"Stop", "put_CurrentPosition 0"}, true},
    {"Playing_AbortNoControl", Start::Playing, Op::Abort, {"QueryInterface IMediaControl"}, {MediaStatus::Aborted, MediaStatus::StopFailed}, MediaState::Playing, {State_Running, kStartPosition, 0}, {}, true},
    {"Playing_AbortNoPosition", Start::Playing, Op::Abort, {"QueryInterface IMediaPosition"}, {MediaStatus::Aborted, MediaStatus::StopFailed}, MediaState::Playing, {State_Stopped, kStartPosition, 0}, {}, true},
    {"Playing_Close", Start::Playing, Op::Close, {}, {}, MediaState::NoMedia, {State_Running, kStartPosition, 0}, {}, false},
};
// clang-format on

class StateTable : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateTable, OperationFromState) {
  const StateCase& c = GetParam();
  Rig rig;
  rig.reach(c.start);
  bool opens = c.op == Op::Open;
  bool hadGraph = c.start != Start::NoGraph;
  ScriptedGraph& graph = opens ? rig.second : rig.first;
  for (const std::string& call : c.fail) graph.fail(call);
  if (opens) rig.second.prepare();
  const OAFilterState oldState = rig.first.filterState;

  apply(c.op, graph);

  EXPECT_EQ(reported, c.reports);
  EXPECT_EQ(MediaController::state(), c.after);
  if (!reported.empty()) {
    EXPECT_EQ(stateAtLastReport, c.after) << "state stored before the report";
  }
  expectSeen(graph, c.seen);
  expectTried(graph, c.tried);
  EXPECT_EQ(graph.referenceSummary(), c.graphHeld ? kOnlyBuilder : kNothingHeld);
  EXPECT_EQ(MediaController::eventHandle(), c.graphHeld ? graph.eventHandle() : nullptr);
  if (opens && hadGraph) {
    // The old graph goes without being stopped, moved or a report.
    expectSeen(rig.first, {oldState, kStartPosition, 0});
    EXPECT_EQ(rig.first.referenceSummary(), kNothingHeld);
  }
  EXPECT_FALSE(graph.playListGiven);
}

// The last argument generates the test names. GoogleTest wants them unique and made of letters,
// digits and underscores only, a form which the name fields of the rows keep to.
INSTANTIATE_TEST_SUITE_P(Media, StateTable, ::testing::ValuesIn(kStateCases), caseName<StateCase>);

struct RewindCase {
  const char* name;
  Start start;
  double duration;
  double position;
  std::vector<std::string> fail;
  std::vector<MediaStatus> reports;
  double positionAfter;
  OAFilterState stateAfter;
};

// clang-format off
const RewindCase kRewindCases[] = {
    {"HalfSecondLeftRewinds", Start::Paused, 10.0, 9.5, {}, {MediaStatus::PlaySucceeded}, 0.0, State_Running},
    {"AtTheEndRewinds", Start::Stopped, 10.0, 10.0, {}, {MediaStatus::PlaySucceeded}, 0.0, State_Running},
    {"ExactlyOneSecondLeftResumes", Start::Paused, 10.0, 9.0, {}, {MediaStatus::PlaySucceeded}, 9.0, State_Running},
    {"EarlierResumes", Start::Paused, 10.0, 3.0, {}, {MediaStatus::PlaySucceeded}, 3.0, State_Running},
    {"NoPositionInterfaceRunsOn", Start::Paused, 10.0, 9.5, {"QueryInterface IMediaPosition"}, {MediaStatus::PlaySucceeded}, 9.5, State_Running},
    {"NoDurationRunsOn", Start::Paused, 10.0, 9.5, {"get_Duration"}, {MediaStatus::PlaySucceeded}, 9.5, State_Running},
    {"NoPositionReadingRunsOn", Start::Paused, 10.0, 9.5, {"get_CurrentPosition"}, {MediaStatus::PlaySucceeded}, 9.5, State_Running},
    {"FailedRunKeepsTheRewind", Start::Paused, 10.0, 9.5, {"Run"}, {MediaStatus::PlayFailed}, 0.0, State_Paused},
};
// clang-format on

class RewindTable : public ::testing::TestWithParam<RewindCase> {};

TEST_P(RewindTable, Play) {
  const RewindCase& c = GetParam();
  Rig rig;
  rig.reach(c.start);
  rig.first.duration = c.duration;
  rig.first.position = c.position;
  for (const std::string& call : c.fail) rig.first.fail(call);

  MediaController::play();

  EXPECT_EQ(reported, c.reports);
  EXPECT_EQ(rig.first.filterState, c.stateAfter);
  EXPECT_DOUBLE_EQ(rig.first.position, c.positionAfter);
  EXPECT_EQ(rig.first.referenceSummary(), kOnlyBuilder);
}

INSTANTIATE_TEST_SUITE_P(Media, RewindTable, ::testing::ValuesIn(kRewindCases),
                         caseName<RewindCase>);

struct EventCase {
  const char* name;
  Start start;
  LONG code;  // 0: nothing queued
  std::vector<std::string> fail;
  std::vector<MediaStatus> reports;
  MediaState after;
  Seen seen;
  // Events still queued on the graph after one pumpEvent. It is 1 only in the rows where the event
  // could not be taken, and the test derives from it both whether the handle is still signalled
  // and whether it is withheld.
  size_t queuedAfter;
};

constexpr LONG kNothingQueued = 0;

// clang-format off
const EventCase kEventCases[] = {
    {"CompleteWhilePlaying", Start::Playing, EC_COMPLETE, {}, {MediaStatus::Completed, MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Stopped, 0.0, 0}, 0},
    {"CompleteWhilePaused", Start::Paused, EC_COMPLETE, {}, {MediaStatus::Completed, MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Stopped, 0.0, 0}, 0},
    {"CompleteWhileStoppedOnlyReports", Start::Stopped, EC_COMPLETE, {}, {MediaStatus::Completed}, MediaState::Stopped, {State_Stopped, kStartPosition, 0}, 0},
    {"CompleteFromAFailedRender", Start::FailedRender, EC_COMPLETE, {}, {MediaStatus::Completed}, MediaState::NoMedia, {State_Stopped, kStartPosition, 0}, 0},
    {"UserAbortWhilePlaying", Start::Playing, EC_USERABORT, {}, {MediaStatus::Aborted, MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Stopped, 0.0, 0}, 0},
    {"ErrorAbortWhilePaused", Start::Paused, EC_ERRORABORT, {}, {MediaStatus::Aborted, MediaStatus::StopSucceeded}, MediaState::Stopped, {State_Stopped, 0.0, 0}, 0},
    {"ErrorAbortWithoutPosition", Start::Playing, EC_ERRORABORT, {"QueryInterface IMediaPosition"}, {MediaStatus::Aborted, MediaStatus::StopFailed}, MediaState::Playing, {State_Stopped, kStartPosition, 0}, 0},
    {"UserAbortWhileStoppedOnlyReports", Start::Stopped, EC_USERABORT, {}, {MediaStatus::Aborted}, MediaState::Stopped, {State_Stopped, kStartPosition, 0}, 0},
    {"OtherCodeTakenAndIgnored", Start::Playing, EC_PAUSED, {}, {}, MediaState::Playing, {State_Running, kStartPosition, 0}, 0},
    {"NothingQueued", Start::Playing, kNothingQueued, {}, {}, MediaState::Playing, {State_Running, kStartPosition, 0}, 0},
    {"NoEventInterface", Start::Playing, EC_COMPLETE, {"QueryInterface IMediaEvent"}, {}, MediaState::Playing, {State_Running, kStartPosition, 0}, 1},
    {"GetEventFails", Start::Playing, EC_COMPLETE, {"GetEvent"}, {}, MediaState::Playing, {State_Running, kStartPosition, 0}, 1},
};
// clang-format on

class EventTable : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventTable, PumpEvent) {
  const EventCase& c = GetParam();
  Rig rig;
  rig.reach(c.start);
  if (c.code != kNothingQueued) rig.first.queueEvent(c.code, 0x1111, 0x2222);
  for (const std::string& call : c.fail) rig.first.fail(call);

  MediaController::pumpEvent();

  EXPECT_EQ(reported, c.reports);
  EXPECT_EQ(MediaController::state(), c.after);
  expectSeen(rig.first, c.seen);
  EXPECT_EQ(rig.first.queuedEvents(), c.queuedAfter);
  EXPECT_EQ(rig.first.unfreedEvents(), 0u) << "FreeEventParams must get the event's own parameters";
  EXPECT_EQ(WaitForSingleObject(rig.first.eventHandle(), 0),
            c.queuedAfter > 0 ? WAIT_OBJECT_0 : static_cast<DWORD>(WAIT_TIMEOUT));
  // A handle left signalled with no event to take would wake the main loop
  // again at once, for ever: it is no longer offered for the wait.
  const bool stalled = c.queuedAfter > 0;
  EXPECT_EQ(MediaController::eventHandle(), stalled ? nullptr : rig.first.eventHandle());
  EXPECT_EQ(rig.first.referenceSummary(), kOnlyBuilder);
}

INSTANTIATE_TEST_SUITE_P(Media, EventTable, ::testing::ValuesIn(kEventCases), caseName<EventCase>);

// As the main loop does it: one pumpEvent per signalled wait, until the
// handle is quiet.
TEST(MediaEvents, TwoQueuedEventsTakeTwoWakeUps) {
  Rig rig;
  rig.reach(Start::Playing);
  rig.first.queueEvent(EC_COMPLETE);
  rig.first.queueEvent(EC_USERABORT);

  std::vector<std::vector<MediaStatus>> perWakeUp;
  // Two wake-ups are expected, and the third look should find the handle quiet and leave the loop.
  // The limit of five ends the test even if the handle stays signalled.
  for (int guard = 0; guard < 5; ++guard) {
    HANDLE handle = MediaController::eventHandle();
    // Only the value for the handle itself goes on to pumpEvent. Waiting window input gives
    // WAIT_OBJECT_0 + 1 and a quiet handle gives a timeout, and both end the loop.
    if (MsgWaitForMultipleObjects(1, &handle, FALSE, 0, QS_ALLINPUT) != WAIT_OBJECT_0) break;
    // Emptied on each pass, so that an entry of perWakeUp holds the reports of that one pumpEvent
    // and shows that a single call takes a single event.
    reported.clear();
    MediaController::pumpEvent();
    perWakeUp.push_back(reported);
  }

  // The abort finds the media already stopped, so its stop is refused.
  EXPECT_EQ(perWakeUp,
            (std::vector<std::vector<MediaStatus>>{
                {MediaStatus::Completed, MediaStatus::StopSucceeded}, {MediaStatus::Aborted}}));
  EXPECT_EQ(MediaController::state(), MediaState::Stopped);
  EXPECT_EQ(rig.first.queuedEvents(), 0u);
  EXPECT_EQ(rig.first.referenceSummary(), kOnlyBuilder);
}

// The handle that could not be served comes back once the media changes.
TEST(MediaEvents, StalledHandleReturnsWithTheNextOpen) {
  Rig rig;
  rig.reach(Start::Playing);
  rig.first.queueEvent(EC_COMPLETE);
  rig.first.fail("GetEvent");
  MediaController::pumpEvent();
  ASSERT_EQ(MediaController::eventHandle(), nullptr);
  MediaController::play();  // the media did not change: still not offered
  EXPECT_EQ(MediaController::eventHandle(), nullptr);

  rig.second.prepare();
  ASSERT_EQ(MediaController::open(scriptedMediaPath()), 1);
  EXPECT_EQ(MediaController::eventHandle(), rig.second.eventHandle());
}

// A peer's commands can run inside the report of an event (the report is
// sent to peers, who may answer with commands of their own). A graph they
// open and play must not be stopped by the old graph's follow-up, even when
// the new graph sits where the old one was.
ScriptedGraph* nestedGraph = nullptr;
void reportAndPlayAnother(MediaStatus code) {
  recordStatus(code);
  if ((code == MediaStatus::Completed || code == MediaStatus::Aborted) && nestedGraph != nullptr) {
    ScriptedGraph* next = nestedGraph;
    nestedGraph = nullptr;
    next->prepare();
    MediaController::open(scriptedMediaPath());
    MediaController::play();
  }
}

TEST(MediaEvents, FollowUpAppliesOnlyToTheGraphThatRaisedTheEvent) {
  struct Case {
    const char* name;
    LONG code;
    bool sameAddress;  // the new graph reuses the old one's object
    std::vector<MediaStatus> reports;
  };
  // clang-format off
  const Case cases[] = {
      {"complete, another graph", EC_COMPLETE, false, {MediaStatus::Completed, MediaStatus::OpenSucceeded, MediaStatus::PlaySucceeded}},
      {"complete, same address", EC_COMPLETE, true, {MediaStatus::Completed, MediaStatus::OpenSucceeded, MediaStatus::PlaySucceeded}},
      {"user abort, another graph", EC_USERABORT, false, {MediaStatus::Aborted, MediaStatus::OpenSucceeded, MediaStatus::PlaySucceeded}},
      {"error abort, same address", EC_ERRORABORT, true, {MediaStatus::Aborted, MediaStatus::OpenSucceeded, MediaStatus::PlaySucceeded}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.reach(Start::Playing);
    ScriptedGraph& next = c.sameAddress ? rig.first : rig.second;
    nestedGraph = &next;
    MediaController::setStatusCallback(reportAndPlayAnother);
    rig.first.queueEvent(c.code);

    MediaController::pumpEvent();

    EXPECT_EQ(reported, c.reports);
    EXPECT_EQ(MediaController::state(), MediaState::Playing);
    EXPECT_EQ(next.filterState, State_Running) << "the new graph was stopped";
    EXPECT_EQ(next.referenceSummary(), kOnlyBuilder);
    if (!c.sameAddress) {
      EXPECT_EQ(rig.first.referenceSummary(), kNothingHeld);
    }
    EXPECT_EQ(MediaController::eventHandle(), next.eventHandle());
  }
}

// A filter that never finishes its pause: stop gives up waiting after a
// bounded time, stops the graph regardless and reports as usual. It runs
// on a thread of its own so that a stop that waits for ever fails the test
// instead of hanging it.
TEST(MediaStop, GraphThatNeverSettlesIsStoppedAfterABoundedWait) {
  struct Case {
    const char* name;
    LONG event;  // 0: the user's stop; otherwise the event whose follow-up stops
    std::vector<MediaStatus> reports;
  };
  // clang-format off
  const Case cases[] = {
      {"user's stop", 0, {MediaStatus::StopSucceeded}},
      {"end of the media", EC_COMPLETE, {MediaStatus::Completed, MediaStatus::StopSucceeded}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.reach(Start::Playing);
    // Comes after reach, so that only the stop under test meets a graph that does not settle.
    rig.first.neverSettle();
    if (c.event != 0) rig.first.queueEvent(c.event);
    const LONG event = c.event;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The main thread leaves the reports and the graph's calls alone until join has returned, so
    // they need no lock. No ASSERT may stand between here and join: it would return from the test
    // and destroy a thread that is still joinable, which ends the whole process.
    std::thread stopper([&] {
      if (event != 0) {
        MediaController::pumpEvent();
      } else {
        MediaController::stop();
      }
      SetEvent(done);
    });
    // Must stay well above kStopSettleMs, or a stop that gives up its wait as intended would be
    // counted as hanging.
    constexpr DWORD kDeadlineMs = 20000;
    const bool ended = WaitForSingleObject(done, kDeadlineMs) == WAIT_OBJECT_0;
    rig.first.settle();  // frees a stop that still waits, so the thread can end
    stopper.join();
    CloseHandle(done);

    EXPECT_TRUE(ended) << "stop was still waiting for the graph after " << kDeadlineMs << " ms";
    EXPECT_EQ(reported, c.reports);
    EXPECT_EQ(MediaController::state(), MediaState::Stopped);
    EXPECT_EQ(rig.first.filterState, State_Stopped);
    // Guards the index below, since size() - 2 would wrap around on a shorter list. Only the last
    // two calls are compared because the calls before them differ: the end of the media first
    // takes its event.
    ASSERT_GE(rig.first.calls.size(), 2u);
    EXPECT_EQ(rig.first.calls[rig.first.calls.size() - 2], kSettle);
    EXPECT_EQ(rig.first.calls.back(), "Stop");
    EXPECT_EQ(rig.first.referenceSummary(), kOnlyBuilder);
  }
}

TEST(MediaOpen, FailedRenderHoldsTheGraphUntilTheNextOpen) {
  Rig rig;
  rig.reach(Start::FailedRender);
  ASSERT_EQ(MediaController::eventHandle(), rig.first.eventHandle());
  rig.second.fail("Create");
  rig.second.prepare();

  EXPECT_EQ(MediaController::open(scriptedMediaPath()), 0);

  EXPECT_EQ(reported, std::vector<MediaStatus>{MediaStatus::OpenFailed});
  EXPECT_EQ(rig.first.referenceSummary(), kNothingHeld);
  EXPECT_EQ(MediaController::eventHandle(), nullptr);
}

TEST(MediaOpen, ResultAndRenderedPath) {
  Rig rig;
  rig.first.prepare();
  EXPECT_EQ(MediaController::open(scriptedMediaPath()), 1);
  ASSERT_EQ(rig.first.renderedPaths.size(), 1u);
  const std::string path = scriptedMediaPath();
  EXPECT_EQ(rig.first.renderedPaths[0], std::wstring(path.begin(), path.end()));

  rig.second.fail("RenderFile");
  rig.second.prepare();
  EXPECT_EQ(MediaController::open(scriptedMediaPath()), 0);
  EXPECT_EQ(reported,
            (std::vector<MediaStatus>{MediaStatus::OpenSucceeded, MediaStatus::OpenFailed}));
}

// A stand-in for the fallback engine: records what it is asked and answers
// as scripted; its event handle is a real event.
namespace fallback {
Calls calls;
bool opens = false;
HANDLE handle = nullptr;
bool open(const WCHAR*) {
  calls.push_back("open");
  return opens;
}
bool step(const char* name) {
  calls.push_back(name);
  return true;
}
const MediaEngine engine = {
    open,
    [] { return step("play"); },
    [] { return step("pause"); },
    [] { return step("stop"); },
    [] { return step("stopAfterAbort"); },
    [](EngineEvent&) { return step("takeEvent") && false; },
    [] { return handle; },
    [] { step("release"); },
    [] { step("shutdown"); },
};
}  // namespace fallback

// Which engines an open asks, and which one then holds the media.
TEST(MediaOpen, DirectShowFirstThenTheFallbackAndNeitherForAMissingFile) {
  enum class Graph { Renders, RenderFails, CreateFails };
  struct Case {
    const char* name;
    std::string path;  // empty: a file that is there
    Graph graph;
    bool fallbackOpens;
    bool graphMade;   // DirectShow was tried
    size_t rendered;  // files the graph was asked to render
    Calls fallbackCalls;
    std::vector<MediaStatus> reports;
    bool graphHeld;
    bool fallbackHolds;
  };
  const std::string folder = ansiPath(testMediaPath(L""));
  CreateDirectoryW(testMediaPath(L"folder.wav").c_str(), nullptr);
  // clang-format off
  const Case cases[] = {
      {"graph renders", "", Graph::Renders, true, true, 1, {}, {MediaStatus::OpenSucceeded}, true, false},
      {"render fails, fallback opens", "", Graph::RenderFails, true, true, 1, {"open"}, {MediaStatus::OpenSucceeded}, false, true},
      {"no graph, fallback opens", "", Graph::CreateFails, true, true, 0, {"open"}, {MediaStatus::OpenSucceeded}, false, true},
      {"both refuse: the failed graph stays", "", Graph::RenderFails, false, true, 1, {"open"}, {MediaStatus::OpenFailed}, true, false},
      {"missing file: no engine", folder + "missing.wav", Graph::Renders, true, false, 0, {}, {MediaStatus::OpenFailed}, false, false},
      {"folder: no engine", folder + "folder.wav", Graph::Renders, true, false, 0, {}, {MediaStatus::OpenFailed}, false, false},
      {"URL: left to the engines", "http://quilm.invalid/tone.mp3", Graph::RenderFails, true, true, 1, {"open"}, {MediaStatus::OpenSucceeded}, false, true},
  };
  // clang-format on
  HANDLE fallbackHandle = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    theAppSeams.fallbackEngine = &fallback::engine;
    fallback::calls.clear();
    fallback::opens = c.fallbackOpens;
    fallback::handle = fallbackHandle;
    if (c.graph == Graph::RenderFails) rig.first.fail("RenderFile");
    if (c.graph == Graph::CreateFails) rig.first.fail("Create");
    rig.first.prepare();

    MediaController::open(c.path.empty() ? scriptedMediaPath() : c.path.c_str());

    EXPECT_EQ(reported, c.reports);
    EXPECT_EQ(made(rig.first), c.graphMade);
    EXPECT_EQ(rig.first.renderedPaths.size(), c.rendered);
    EXPECT_EQ(fallback::calls, c.fallbackCalls);
    EXPECT_EQ(rig.first.referenceSummary(), c.graphHeld ? kOnlyBuilder : kNothingHeld);
    EXPECT_EQ(MediaController::eventHandle(), c.fallbackHolds ? fallbackHandle
                                              : c.graphHeld   ? rig.first.eventHandle()
                                                              : nullptr);
    if (c.fallbackHolds) {
      // Every later operation goes to the engine that opened the media.
      MediaController::play();
      MediaController::pause();
      MediaController::stop();
      MediaController::close();
      EXPECT_EQ(fallback::calls, (c.fallbackCalls + Calls{"play", "pause", "stop", "release"}));
      EXPECT_EQ(reported, (c.reports + std::vector<MediaStatus>{MediaStatus::PlaySucceeded,
                                                                MediaStatus::PauseSucceeded,
                                                                MediaStatus::StopSucceeded}));
    }
  }
  CloseHandle(fallbackHandle);
  removeTestMediaFolder();
}

// The converted path has room for 259 characters and its terminator; a
// longer one must not be opened cut short, and no graph is made for it.
TEST(MediaOpen, PathsBeyondTheBufferAreRefused) {
  struct Case {
    size_t length;
    bool renders;
  };
  const Case cases[] = {{259, true}, {260, false}, {300, false}, {1000, false}};
  const std::string folder = ansiPath(testMediaPath(L""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Rig rig;
    std::string path = folder + std::string(c.length - folder.size() - 4, 'a') + ".wav";
    ASSERT_EQ(path.size(), c.length);
    if (c.renders) {
      ASSERT_TRUE(writeFileBytes(std::wstring(path.begin(), path.end()), "x"));
    }
    rig.first.prepare();

    EXPECT_EQ(MediaController::open(path.c_str()), c.renders ? 1 : 0);

    EXPECT_EQ(reported, std::vector<MediaStatus>{c.renders ? MediaStatus::OpenSucceeded
                                                           : MediaStatus::OpenFailed});
    if (c.renders) {
      ASSERT_EQ(rig.first.renderedPaths.size(), 1u);
      EXPECT_EQ(rig.first.renderedPaths[0], std::wstring(path.begin(), path.end()));
      EXPECT_EQ(rig.first.referenceSummary(), kOnlyBuilder);
    } else {
      EXPECT_FALSE(made(rig.first)) << "a graph was made for a path it cannot take";
      EXPECT_EQ(rig.first.referenceSummary(), kNothingHeld);
    }
  }
  removeTestMediaFolder();
}

}  // namespace
