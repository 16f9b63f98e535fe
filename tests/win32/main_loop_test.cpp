// PlayerApp::MainLoop in this process on a scripted graph whose event
// handle stays signalled while no event can be taken (no event interface,
// or GetEvent fails): the loop must not run hot, sleeping on window input
// and polling the graph every 250 ms instead, so that the end of the media
// is still reported once its event can be taken. The loop runs on a thread
// of its own, so a loop that spins fails the test with the CPU time it burnt.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "PumpUntil.h"
#include "ScriptedGraph.h"
#include "TestWindow.h"
#include "app/AppSeams.h"
#include "app/MediaController.h"
#include "app/PlayerApp.h"

namespace {

// A window on the loop's thread, so that the graph's script is changed on
// the thread that calls the graph: WM_APP, once the graph is stalled, lets
// GetEvent succeed again.
ScriptedGraph* unstalling = nullptr;
LRESULT CALLBACK unstallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_APP) return DefWindowProcA(window, message, wParam, lParam);
  if (!MediaController::eventsStalled())
    PostMessageA(window, WM_APP, 0, 0);  // not yet: look again
  else
    unstalling->failures.erase("GetEvent");
  return 0;
}

struct LoopThread {
  HWND helper = nullptr;
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = nullptr;
  DWORD id = 0;
  int exitCode = -1;

  static DWORD WINAPI run(void* param) {
    auto* self = static_cast<LoopThread*>(param);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue that WM_QUIT goes to
    self->helper = makeWindow("QuilmUnstall", unstallProc, HWND_MESSAGE);
    SetEvent(self->ready);
    self->exitCode = thePlayerApp.MainLoop();
    DestroyWindow(self->helper);
    return 0;
  }
  ~LoopThread() {
    if (thread) CloseHandle(thread);
    CloseHandle(ready);
  }
  bool ended() const { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }
  // Kernel plus user time of the loop's thread, in milliseconds.
  ULONGLONG cpuMs() const {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(thread, &created, &exited, &kernel, &user);
    auto ticks = [](const FILETIME& t) {
      return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000;
  }
};

TEST(MainLoop, HandleThatCannotBeServedIsNotWaitedOnButPolled) {
  struct Case {
    const char* name;
    const char* failing;
  };
  // clang-format off
  const Case cases[] = {
      {"no event interface", "QueryInterface IMediaEvent"},
      {"GetEvent fails", "GetEvent"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGraph graph;
    MediaController::init();
    theAppSeams.createGraph = ScriptedGraph::create;
    graph.prepare();
    ASSERT_EQ(MediaController::open(scriptedMediaPath()), 1);
    graph.queueEvent(EC_COMPLETE);
    graph.fail(c.failing);
    graph.calls.clear();

    LoopThread loop;
    loop.thread = CreateThread(nullptr, 0, LoopThread::run, &loop, 0, &loop.id);
    ASSERT_NE(loop.thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(loop.ready, 10000), WAIT_OBJECT_0);
    // A loop asleep on window input wakes for the quit message; one that
    // keeps waking for the handle never looks at its queue.
    const ULONGLONG start = GetTickCount64();
    const bool ended = pumpUntil(
        [&] {
          PostThreadMessageA(loop.id, WM_QUIT, 0, 0);
          return loop.ended();
        },
        5000);
    const ULONGLONG wallMs = GetTickCount64() - start;
    const ULONGLONG cpuMs = loop.cpuMs();
    if (!ended) {
      ResetEvent(graph.eventHandle());  // lets the spinning loop see its quit message
      WaitForSingleObject(loop.thread, 10000);
    }
    const auto attempts = std::count(graph.calls.begin(), graph.calls.end(),
                                     std::string("QueryInterface IMediaEvent"));

    EXPECT_TRUE(ended) << "the loop ran hot: " << cpuMs << " ms of CPU in " << wallMs << " ms, "
                       << attempts << " tries to take an event";
    // One try when the handle was first seen signalled, then one per poll.
    EXPECT_GE(attempts, 1);
    EXPECT_LE(attempts, 2 + static_cast<long long>(wallMs / MediaController::kStalledPollMs))
        << cpuMs << " ms of CPU in " << wallMs << " ms";
    EXPECT_EQ(loop.exitCode, 0);
    MediaController::close();
    ResetAppSeams();
  }
}

std::atomic<bool> completed{false};
void noteCompleted(MediaStatus code) {
  if (code == MediaStatus::Completed) completed = true;
}

TEST(MainLoop, StalledGraphsEndIsStillReported) {
  ScriptedGraph graph;
  MediaController::init();
  theAppSeams.createGraph = ScriptedGraph::create;
  MediaController::setStatusCallback(noteCompleted);
  graph.prepare();
  ASSERT_EQ(MediaController::open(scriptedMediaPath()), 1);
  graph.queueEvent(EC_COMPLETE);
  graph.fail("GetEvent");
  completed = false;
  unstalling = &graph;

  LoopThread loop;
  loop.thread = CreateThread(nullptr, 0, LoopThread::run, &loop, 0, &loop.id);
  ASSERT_NE(loop.thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(loop.ready, 10000), WAIT_OBJECT_0);
  PostMessageA(loop.helper, WM_APP, 0, 0);
  EXPECT_TRUE(pumpUntil([] { return completed.load(); }, 10000)) << "the end was never reported";
  const bool ended = pumpUntil(
      [&] {
        PostThreadMessageA(loop.id, WM_QUIT, 0, 0);
        return loop.ended();
      },
      10000);
  EXPECT_TRUE(ended);
  MediaController::setStatusCallback(nullptr);
  MediaController::close();
  ResetAppSeams();
}

}  // namespace
